#pragma once
// The boxer's animator controller, shared by the avatar and the rival boxers: Idle and Run switched by
// the integer "Stay", three punches started by the triggers "Attack_1".."Attack_3" (each clip fires the
// event "Hit" at its impact), and Jump by the trigger "Jump". "SpeedAttack" scales the punches,
// "SpeedRun" the run cycle.
#include <memory>
#include <string_view>

#include "content/ContentData.h"
#include "engine/anim/AnimatorController.h"

struct BoxerAnimation {
    static constexpr std::string_view idle = "Idle";
    static constexpr std::string_view run = "Run";
    static constexpr std::string_view attack1 = "Attack_1";
    static constexpr std::string_view attack2 = "Attack_2";
    static constexpr std::string_view attack3 = "Attack_3";
    static constexpr std::string_view jump = "Jump";
    static constexpr std::string_view stay = "Stay";
    static constexpr std::string_view speedAttack = "SpeedAttack";
    static constexpr std::string_view speedRun = "SpeedRun";
    static constexpr std::string_view hitEvent = "Hit";  // the impact of a punch

    // Builds the controller from the clip timing in the content file. Never fails for loaded content
    // (the loader checked the timing); asserts if the definition does not hold together.
    static std::shared_ptr<const engine::AnimatorController> Build(const AnimationTuning& tuning);
};
