#pragma once
// The combat fixture's small play scene plus the rewards under test, built the way the content builder
// wires them: the boost manager with its three buttons (each with its ring, badges, group, offer bar and
// glow effect) and the two toggles; a gift panel; a fortune wheel. Every test gets a fresh settings
// store, progress record and analytics journal, and a wall clock frozen at a fixed instant.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/WallClock.h"
#include "gameplay/GameplayFixture.h"
#include "presentation/ExamplePlayer.h"
#include "rewards/AutoAttack.h"
#include "rewards/AutoRun.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardManager.h"

namespace rewards_test {

// 2026-06-01 12:00:00 UTC.
inline std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'780'315'200));
}

struct GiftOrder {
    DailyButton::DailyTypeButton kind = DailyButton::DailyTypeButton::Damage;
    double count = 100.0;
};

}  // namespace rewards_test

// The bodies live in RewardsFixture.cpp, compiled once.
class RewardsFixture : public GameplayFixture {
protected:
    RewardsFixture();
    ~RewardsFixture() override;

    // --- Boosts ---
    struct Boost {
        engine::Ref<RewardButton> button;
        engine::Ref<engine::CanvasGroup> group;
        engine::Ref<engine::Image> outline, freeImage, videoImage, bar;
        engine::Ref<engine::ParticleEffect> glow;
    };

    // The combat scene, then the boost manager and its buttons (inactive unless `visible`).
    void BuildBoosts(bool visible = true, const Options& options = Options{.walls = false, .gate = false});

    // --- Gifts ---
    void BuildGifts(const std::vector<rewards_test::GiftOrder>& gifts, const std::vector<float>& timers);

    // --- Wheel ---
    // A wheel of sectors with these weights (damage 100 × (i + 1) each), built in one creation batch.
    void BuildWheel(const std::vector<int>& weights, int waitSeconds = 10, int waitHours = 0);

    float WheelAngle() const;

    // Each list event as "event:parameter=value:...", text parameters only.
    std::vector<std::string> EventLines() const;

    engine::Ref<RewardManager> manager;
    std::array<Boost, 3> boosts;
    engine::Ref<AutoAttack> autoAttack;
    engine::Ref<AutoRun> autoRun;
    engine::Ref<DailyManager> daily;
    std::vector<engine::Ref<DailyButton>> giftButtons;
    engine::Ref<FortuneWheelManager> wheel;

private:
    Boost AddBoost(engine::Scene& s, size_t slot, bool visible);
};
