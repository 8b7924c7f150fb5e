/*
 * Forwards a component's queries to its owning GameObject and its routines to the scene, so owner
 * must be set before they are used.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

Scene& Component::scene() const { return owner->scene(); }

bool Component::IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy() && !IsDestroyPending(); }

bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The new value is kept even when the callbacks are skipped here.
    if (!awoken || !owner->ActiveInHierarchy() || IsDestroyPending()) return;
    if (enabled && !enabledCalled) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still runs
        // OnDisable.
        enabledCalled = true;
        OnEnable();
    } else if (!enabled && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return scene().Routines().Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { scene().Routines().Stop(id); }

void Component::StopAllRoutines() { scene().Routines().StopAllOf(this); }

}  // namespace engine
