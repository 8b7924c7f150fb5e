#pragma once
// The three-punch combo: taps of the attack button (or mouse clicks) and the automatic-attack boost
// become the animator triggers "Attack_1", "Attack_2", "Attack_3". Clicks less than comboDelay apart
// walk the combo; a longer pause starts it again. The punch clips' impact event runs the hit test.
#include <string_view>

#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

class PlayerAttack : public Singleton<PlayerAttack> {
public:
    static constexpr std::string_view attack1 = "Attack_1";
    static constexpr std::string_view attack2 = "Attack_2";
    static constexpr std::string_view attack3 = "Attack_3";
    static constexpr int attack1Id = engine::Animator::StringToHash(attack1);
    static constexpr int attack2Id = engine::Animator::StringToHash(attack2);
    static constexpr int attack3Id = engine::Animator::StringToHash(attack3);
    static constexpr double autoClickInterval = 0.15;  // seconds of game time between automatic clicks
    static constexpr double autoClickIdleCheck = 1.0;  // seconds between looks at the switch while it is off

    engine::Ref<engine::Animator> anim;  // editor: the avatar's animator
    float comboDelay = 1.2f;             // seconds: longest pause that keeps the combo
    float holdRepeat = 0.3f;             // seconds between punches while the button is held
    int numClicks = 0;                   // clicks in the current combo, 0..3
    double lastClickTime = 0.0;          // game time of the last click, seconds

    // One click: fires the trigger of the next combo step.
    void Click();
    void ComboAttack1Transition();
    void ComboAttack2Transition();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine AutoAttack();
    void SetTrigger(int id);

    engine::RoutineId autoAttack = 0;
    bool started = false;
};
