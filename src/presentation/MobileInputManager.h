#pragma once
// Decides once whether the game runs in touch mode. In touch mode the on-screen joystick and buttons are
// shown and the attack and movement code read them instead of the mouse and keyboard.
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

class MobileInputManager : public Singleton<MobileInputManager> {
public:
    // --- Editor references ---
    engine::Ref<engine::CanvasGroup> mobileInputContainer;  // the on-screen joystick and buttons
    engine::Ref<engine::CanvasGroup> fireContainer;         // the on-screen fire button
    bool TestInIspector = false;                            // touch mode on

    bool activeContainer = false;      // on-screen controls shown
    bool activeFireContainer = false;  // fire button shown
    bool Mobile = false;               // the answer, fixed at the first question
    int FirstCheckMobile = 0;          // 1 once the answer is fixed

    // The touch-mode question; the first call fixes the answer for the life of the process.
    bool IsMobileDevice();
    // Toggles the on-screen controls (touch mode only changes what shows).
    void ActiveMobileContainer();
    // Shows or hides the fire button; touch mode only.
    void ActiveContainerFire(bool active);

    void Start() override;

private:
    static void Show(engine::CanvasGroup* group, bool shown);
};
