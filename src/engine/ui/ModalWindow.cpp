/*
 * Turns changes in a window's visibility into onOpened and onClosed events, and finds the newest
 * open window of a scene. Awake puts the window on the scene's list, where it stays while closed,
 * so AnyOpen and Top test the entries with IsOpen. OnEnable and LateUpdate compare IsOpen with
 * wasOpen, and a difference raises one event.
 */
#include "engine/ui/ModalWindow.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
constexpr float kPopSeconds = 0.15f;
constexpr float kPopFrom = 0.9f;
}  // namespace

void ModalWindow::Awake() { scene().ModalWindows().push_back(this); }

void ModalWindow::OnEnable() { Track(); }

// A window already faded out got its onClosed from Track, so the wasOpen test keeps a later
// disable from raising it again.
void ModalWindow::OnDisable() {
    if (!wasOpen) return;
    wasOpen = false;
    onClosed.Invoke();
}

void ModalWindow::LateUpdate() { Track(); }

void ModalWindow::Track() {
    const bool open = IsOpen();
    if (open == wasOpen) return;
    wasOpen = open;
    if (open) {
        openedStamp = ++scene().ModalStampCounter();
        onOpened.Invoke();
    } else {
        onClosed.Invoke();
    }
}

void ModalWindow::OnDestroy() {
    auto& list = scene().ModalWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ModalWindow::Open() {
    gameObject().SetActive(true);
    // A group left at alpha 0 would keep IsOpen false even with the object active.
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = std::max(group->alpha, 1.0f);
        group->blocksRaycasts = true;
    }
    if (popTarget) {
        popTarget->localScale = glm::vec3(kPopFrom);
        scene().Tweens().ScaleTo(*popTarget, 1.0f, kPopSeconds);
    }
}

void ModalWindow::Close() {
    if (closeAction)
        closeAction();
    else
        gameObject().SetActive(false);
}

bool ModalWindow::IsOpen() const {
    if (!gameObject().ActiveInHierarchy() || !Enabled()) return false;
    if (auto* group = GetComponent<CanvasGroup>()) return group->alpha > 0.01f && group->blocksRaycasts;
    return true;
}

bool ModalWindow::AnyOpen(const Scene& scene) {
    for (const ModalWindow* w : const_cast<Scene&>(scene).ModalWindows())
        if (w->IsOpen()) return true;
    return false;
}

ModalWindow* ModalWindow::Top(const Scene& scene) {
    ModalWindow* top = nullptr;
    for (ModalWindow* w : const_cast<Scene&>(scene).ModalWindows()) {
        if (!w->IsOpen()) continue;
        // One opened since the last LateUpdate has no stamp yet, and is the newest.
        const uint64_t stamp = w->wasOpen ? w->openedStamp : UINT64_MAX;
        // An unstamped window counts as UINT64_MAX, so it beats stamps such as 3 and 5; between
        // two unstamped ones, >= picks the one later in the list.
        const uint64_t topStamp = top ? (top->wasOpen ? top->openedStamp : UINT64_MAX) : 0;
        if (!top || stamp >= topStamp) top = w;
    }
    return top;
}

bool ModalWindow::CloseTop(Scene& scene) {
    ModalWindow* top = Top(scene);
    if (!top) return false;
    top->Close();
    return true;
}

}  // namespace engine
