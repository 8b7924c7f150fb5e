#include "gameplay/PlayerAttack.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/BoostKeys.h"

void PlayerAttack::Start() {
    started = true;
    autoAttack = StartRoutine(AutoAttack());
}

void PlayerAttack::OnEnable() {
    // Disabling stops routines; the automatic attack runs for the component's whole life.
    if (started && !scene().Routines().IsRunning(autoAttack)) autoAttack = StartRoutine(AutoAttack());
}

void PlayerAttack::Update() {
    const double now = scene().time.time;
    if (now - lastClickTime > comboDelay) numClicks = 0;

    // An open window takes every click and button press; none of them is a punch.
    if (engine::ModalWindow::AnyOpen(scene())) return;
    // Touch, mouse and gamepad work side by side: a touch screen does not take the mouse away (nor the bot,
    // which clicks the mouse).
    const engine::Input& input = scene().input;
    const bool clicked = input.GetJoystickButtonDown(engine::InputButton::Fire) ||
                         input.GetMouseButtonDown(engine::MouseButton::Left);
    // Holding the button keeps punching at the combo's pace, so nobody has to hammer the button.
    const bool held =
        input.GetJoystickButton(engine::InputButton::Fire) || input.GetMouseButton(engine::MouseButton::Left);
    if (clicked || (held && now - lastClickTime >= holdRepeat)) Click();
}

void PlayerAttack::Click() {
    const int before = numClicks;
    lastClickTime = scene().time.time;
    numClicks += 1;
    switch (before) {
        case 0: SetTrigger(attack1Id); break;
        case 1: ComboAttack1Transition(); break;
        case 2: ComboAttack2Transition(); break;
        default: break;
    }
    numClicks = std::clamp(numClicks, 0, 3);
}

void PlayerAttack::ComboAttack1Transition() {
    if (numClicks > 1) SetTrigger(attack2Id);
}

void PlayerAttack::ComboAttack2Transition() {
    if (numClicks > 2) {
        SetTrigger(attack3Id);
        numClicks = 0;  // the next click opens a new combo
    }
}

void PlayerAttack::SetTrigger(int id) {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(id);
}

engine::Routine PlayerAttack::AutoAttack() {
    for (;;) {
        if (engine::Platform::Current().Settings().GetInt(BoostKeys::autoClick, 0) == 1) {
            Click();
            co_await engine::Wait(autoClickInterval);
        } else {
            co_await engine::Wait(autoClickIdleCheck);
        }
    }
}
