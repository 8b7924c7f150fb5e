/*
 * Plays the free boost on its pad, the timed gifts and the fortune wheel through the play scene's
 * own buttons. Two kinds of time are used: the gifts are waited for by running scene frames, while
 * the wheel's free turn is brought nearer by moving the wall clock. The fixture sets that clock
 * before a test calls Build(), so the countdown starts from a known moment. Most expected delays
 * and counts are read from the content, but the wheel's five minutes are written into its test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Text.h"
#include "gameplay/BoostKeys.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardManager.h"
#include "scene/PlaySceneFixture.h"

namespace {

using namespace std::chrono_literals;

class PlaySceneRewardsTest : public PlaySceneFixture {
protected:
    // gtest makes a new fixture object for each test, so the clock returns to this moment every
    // time, whatever an earlier test added to it.
    PlaySceneRewardsTest() { engine::WallClock::SetForTesting(std::chrono::system_clock::time_point(1'780'315'200s)); }

    engine::GameObject& Named(const char* name) {
        // The first object with the name wins. If there is none, the test is marked as failed and
        // goes on with the scene's first object, so later failures may only follow from this one.
        for (const auto& object : scene->Objects())
            if (object->name == name) return *object;
        ADD_FAILURE() << name;
        return *scene->Objects().front();
    }
    // Only for objects that carry a Button, since the component pointer is dereferenced as it
    // comes.
    engine::Button& ButtonNamed(const char* name) { return *Named(name).GetComponent<engine::Button>(); }
};

TEST_F(PlaySceneRewardsTest, ThePadBeforeTheWallsOffersTheFreeDoubleDamage) {
    Build();
    RewardManager* manager = scene->FindFirstObjectOfType<RewardManager>();
    ASSERT_NE(manager, nullptr);
    RewardButton& damage = *manager->rewardButtons[0];
    EXPECT_LT(damage.canvasGroup->alpha, 0.5f);  // waiting for an offer

    motor->SetPosition(content.rewards.boosts.offers.damagePad.position + glm::vec3(0, 0.1f, 0));
    Tick(3);
    EXPECT_GT(damage.canvasGroup->alpha, 0.5f);
    EXPECT_TRUE(damage.freeImage->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(damage.currentButton->Click());
    EXPECT_EQ(engine::Platform::Current().Settings().GetInt(BoostKeys::damageX2), 1);
    EXPECT_TRUE(damage.outline->gameObject().ActiveInHierarchy());
}

TEST_F(PlaySceneRewardsTest, TheGiftPanelCountsWhileClosedAndItsButtonOpensItAsAModalWindow) {
    Build();
    engine::GameObject& window = Named("GiftsWindow");
    engine::GameObject& marker = Named("NewGift");
    EXPECT_FALSE(engine::ModalWindow::AnyOpen(*scene));
    // The extra second puts the time past the moment the gift is due, not right on it.
    RunSeconds(content.rewards.gifts.countTimerInSeconds[0] + 1.0);
    EXPECT_TRUE(marker.ActiveSelf());  // the first gift is ready although the panel was never opened

    ASSERT_TRUE(ButtonNamed("GiftsButton").Click());
    Tick();
    EXPECT_TRUE(window.GetComponent<engine::ModalWindow>()->IsOpen());
    DailyManager* gifts = window.GetComponent<DailyManager>();
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->buttons.size(), content.rewards.gifts.gifts.size());
    EXPECT_TRUE(gifts->buttons[0]->currentButton->Click());
    EXPECT_FALSE(gifts->buttons[1]->currentButton->Click());  // not ready yet
    Tick();
    EXPECT_FALSE(marker.ActiveSelf()) << "the only ready gift is taken: no \"!\" left";
    // Both delays count from the start, not from the gift before. With 60 and 180 seconds, 61 have
    // been run above and 180 - 60 + 1 = 121 more make 182, just past the second gift.
    RunSeconds(content.rewards.gifts.countTimerInSeconds[1] - content.rewards.gifts.countTimerInSeconds[0] + 1.0);
    EXPECT_TRUE(marker.ActiveSelf()) << "the next gift is ready";

    EXPECT_TRUE(engine::ModalWindow::CloseTop(*scene));  // Esc
    Tick();
    EXPECT_FALSE(engine::ModalWindow::AnyOpen(*scene));
    EXPECT_TRUE(window.ActiveInHierarchy());  // closed by its group: the clocks run on
}

TEST_F(PlaySceneRewardsTest, TheWheelButtonShowsTheFreeSpinClockAndThePanelSpinsWhenItIsReady) {
    Build();
    FortuneWheelManager* wheel = scene->FindFirstObjectOfType<FortuneWheelManager>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Sectors.size(), content.rewards.wheel.sectors.size());
    engine::WallClock::AdvanceForTesting(1s);
    Tick();
    // One second off a countdown of five minutes.
    EXPECT_EQ(wheel->NextFreeTurnTimerTextButton->text, "04:59");
    EXPECT_FALSE(ButtonNamed("SpinButton").gameObject().ActiveSelf());

    // Together with the first second this makes 5:01, past the moment the free turn is due.
    engine::WallClock::AdvanceForTesting(5min);
    Tick(2);
    ASSERT_TRUE(ButtonNamed("WheelButton").Click());
    ASSERT_TRUE(ButtonNamed("SpinButton").Click());
    EXPECT_TRUE(wheel->_isStarted);
    // Has to outlast the whole spin, as the result is logged at its end.
    RunSeconds(4.2);
    EXPECT_FALSE(wheel->_isStarted);
    std::vector<std::string> results;
    for (const auto& e : analytics.list.events)
        if (e.name == "roulette") results.push_back(e.name);
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
