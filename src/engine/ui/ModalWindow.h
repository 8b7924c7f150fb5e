#pragma once
// A window that takes the screen's attention: while it is open, pointer clicks, taps and punches never
// reach the world, the interstitial countdown waits, and Esc (or the gamepad's B) closes the newest one.
//
// A window is open while its object is active in the hierarchy and, when it has a CanvasGroup, that group
// is visible and blocks raycasts (so a window shown by fading its group counts too). Opening and closing
// are the object's SetActive, or Open()/Close() which also play the 0.9 → 1 pop-in.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Scene;

class ModalWindow : public Component {
public:
    // What Esc, B and the ✕ do; empty = SetActive(false) on this object.
    std::function<void()> closeAction;
    Transform* popTarget = nullptr;  // the panel that pops in on Open(); null = none
    Event<> onOpened;
    Event<> onClosed;

    void Open();
    void Close();  // runs closeAction (or hides the object), then onClosed
    bool IsOpen() const;
    uint64_t OpenedStamp() const { return openedStamp; }  // rises with each opening in the scene

    // Whether any window of the scene is open, and the newest open one (null when none).
    static bool AnyOpen(const Scene& scene);
    static ModalWindow* Top(const Scene& scene);
    // Closes the newest open window; false when none was open (Esc then goes to the pause menu).
    static bool CloseTop(Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Track();  // follows IsOpen(): stamps the opening and raises the events

    uint64_t openedStamp = 0;  // order of opening, for Top()
    bool wasOpen = false;
};

}  // namespace engine
