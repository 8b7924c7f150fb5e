#pragma once
// Base of the scene-wide managers: the first one created registers itself, later duplicates remove
// their own component. Reached through T::Instance(), which only reads the registration: it never
// searches the scene and never creates anything.
//
//   class AudioManager : public Singleton<AudioManager> {
//   protected:
//       void OnSingletonAwake() override;  // only the registered manager gets here
//   };
//
// Awake is final so a derived manager cannot skip the registration by forgetting to call the base:
// its own creation step goes in OnSingletonAwake, which runs right after a successful registration.
#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"

// Removes a duplicate manager's component; out of line so the managers' headers need not see the scene.
void DestroyDuplicateSingleton(engine::Component& duplicate);

template <class T>
class Singleton : public engine::Component {
public:
    // The registered manager, or nullptr when none is (or it has been destroyed, e.g. with its scene).
    static T* Instance() { return m_Instance.Get(); }

    void Awake() final {
        if (RegisterSingleton()) OnSingletonAwake();
    }

protected:
    // The manager's own creation step; not run for a duplicate.
    virtual void OnSingletonAwake() {}

    // True when this is now the registered manager. A live, different manager already registered
    // makes this one a duplicate: its component (not its object) is destroyed.
    bool RegisterSingleton() {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        T* self = static_cast<T*>(this);
        T* current = m_Instance.Get();
        if (current && current != self && !current->IsDestroyPending()) {
            DestroyDuplicateSingleton(*this);
            return false;
        }
        // Registers this very component rather than the first one a scene search would find, so a
        // manager that starts disabled is still the one Instance() returns.
        m_Instance.Reset(self);
        return true;
    }

private:
    static inline engine::Ref<T> m_Instance;
};
