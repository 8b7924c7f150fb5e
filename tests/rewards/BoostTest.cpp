/*
 * Takes the timed boosts through their cycle: an offer opens, a tap or a reward starts the boost,
 * its end leads to a cool-down, and the button waits again. On the first two buttons a tap spends
 * the free use and boosts at once; after that it only requests a video, and the boost starts when
 * RewardVideoEvent brings the matching index. Settings hold the shared state: a boost key is 1
 * while its boost runs and 0 afterwards, and the "Free" keys remember spent free uses. Stored
 * values that a start should find are written before BuildBoosts, which has to run before a button
 * is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/BoostKeys.h"
#include "rewards/RewardsFixture.h"

namespace {

// The boosts are reached by position: 0 is double damage, 1 the radius boost, 2 the automatic
// attack. Their reward index is one higher, so boosts[1] waits for reward 2.
class BoostTest : public RewardsFixture {
protected:
    RewardButton& Damage() { return *boosts[0].button; }
    // A missing key reads as 0 too, so tests that must tell "never written" from "set back to
    // zero" use HasKey instead.
    int Key(std::string_view key) { return Settings().GetInt(key, 0); }
    // Both conditions have to hold: a group that is visible but lets taps through does not count
    // as shown.
    bool Shown(const Boost& b) const { return b.group->alpha > 0.5f && b.group->blocksRaycasts; }

    // Phases as a player sees them.
    std::string Phase(const Boost& b) const {
        // The order of the checks matters. A running boost wins over everything, then the
        // cool-down; an offer needs time left and a visible group, and whatever remains is
        // waiting, including a button still hidden after its cool-down.
        const RewardButton& r = *b.button;
        if (r.active) return "Boosting";
        if (r.hide) return "Cool-down";
        if (r.cooldownTime > 0.0f && Shown(b)) return "Offer";
        return "Waiting";
    }
};

TEST_F(BoostTest, TheFirstDoubleDamageTapIsFreeAndTheNextOneAsksForVideoOne) {
    BuildBoosts();
    Damage().ActiveButtonTimer();
    Tick();
    EXPECT_TRUE(boosts[0].freeImage->gameObject().ActiveSelf());
    EXPECT_FALSE(boosts[0].videoImage->gameObject().ActiveSelf());

    ASSERT_TRUE(Damage().currentButton->Click());
    EXPECT_TRUE(Damage().active);
    EXPECT_EQ(Key(BoostKeys::damageX2), 1);
    // Unlike the boost key, this one stays at 1 after the boost ends, which is why the second
    // offer below shows the video image.
    EXPECT_EQ(Key("Free0"), 1);
    EXPECT_EQ(EventLines().back(), "button_wall:result=free");
    EXPECT_FALSE(Damage().currentButton->interactable);  // no second tap while it boosts

    // The boost lasts 20 seconds and the cool-down 30; each gets half a second to spare.
    RunSeconds(20.5 + 30.5);  // the boost, then the cool-down
    ASSERT_EQ(Phase(boosts[0]), "Waiting");
    Damage().ActiveButtonTimer();
    Tick();
    EXPECT_TRUE(boosts[0].videoImage->gameObject().ActiveSelf());  // the free use is spent
    EXPECT_FALSE(boosts[0].freeImage->gameObject().ActiveSelf());
    // A value other than zero is set first, so that the zero read after the tap proves that the
    // tap reset the timer.
    NimboGame::timerShowAd = 42.0f;
    ASSERT_TRUE(Damage().currentButton->Click());
    EXPECT_EQ(nimbo->indexShowReward, 1);
    EXPECT_EQ(NimboGame::timerShowAd, 0.0f);
    EXPECT_FALSE(Damage().active);  // nothing until the reward comes
    const std::vector<std::string> lines = EventLines();
    // Without this guard size() - 2 would wrap around on a shorter list and index far outside it.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "button_wall:result=tap_reward");
    EXPECT_EQ(lines.back(), "video_ads_started:ad_type=ads_offer_wall:placement=rewarded");

    // Raising the event by hand plays the part of a video watched to its end.
    NimboGame::RewardVideoEvent.Invoke(1);
    EXPECT_TRUE(Damage().active);
    EXPECT_EQ(Key(BoostKeys::damageX2), 1);
    EXPECT_EQ(EventLines().back(), "video_ads_finish:ad_type=ads_offer_wall:placement=rewarded:result=watched");
}

TEST_F(BoostTest, AVideoClosedWithoutItsRewardChangesNothing) {
    BuildBoosts();
    // Marks the free use as spent; otherwise the tap would start the boost at once and never ask
    // for a video.
    Settings().SetInt("Free1", 1);
    boosts[1].button->ActiveButtonTimer();
    Tick();
    ASSERT_TRUE(boosts[1].button->currentButton->Click());
    EXPECT_EQ(nimbo->indexShowReward, 2);
    // The player closes the video: no reward event. The offer keeps counting down as before.
    const float left = boosts[1].button->timerHide;
    Tick(30);
    EXPECT_EQ(Phase(boosts[1]), "Offer");
    // 30 frames take exactly 30 frame lengths off the offer, so asking for the video neither
    // paused nor restarted its countdown.
    EXPECT_NEAR(boosts[1].button->timerHide, left - 30 * gameplay_test::frame, 1e-3f);
    EXPECT_EQ(Key(BoostKeys::x2Radius), 0);
    // Another offer's reward is not this one's.
    NimboGame::RewardVideoEvent.Invoke(5000);
    EXPECT_FALSE(boosts[1].button->active);
}

TEST_F(BoostTest, TheBoostRunsItsTimeThenTheButtonHidesThirtySecondsAndTheKeyGoesBackToZero) {
    BuildBoosts();
    boosts[1].button->ActiveButtonTimer();
    Tick();
    // "Free1" has not been set, so this tap is the free one and needs no reward event.
    boosts[1].button->currentButton->Click();
    EXPECT_EQ(Key(BoostKeys::x2Radius), 1);
    RunSeconds(10.0);
    // 10 of 20 seconds gone gives 0.5; the tolerance of 0.02 stands for 0.4 seconds.
    EXPECT_NEAR(boosts[1].outline->fillAmount, 0.5f, 0.02f);  // the ring shows the share gone
    EXPECT_TRUE(boosts[1].outline->gameObject().ActiveSelf());
    RunSeconds(10.1);
    EXPECT_EQ(Key(BoostKeys::x2Radius), 0);
    EXPECT_EQ(Phase(boosts[1]), "Cool-down");
    EXPECT_FALSE(Shown(boosts[1]));
    EXPECT_FALSE(boosts[1].outline->gameObject().ActiveSelf());
    // The cool-down began about 0.1 seconds ago. This step brings it to about 29.6 of its 30
    // seconds, and the 0.6 further down carries it past the end.
    RunSeconds(29.5);
    EXPECT_EQ(Phase(boosts[1]), "Cool-down");
    boosts[1].button->ActiveButtonTimer();  // no offer while it cools down
    EXPECT_EQ(Phase(boosts[1]), "Cool-down");
    RunSeconds(0.6);
    EXPECT_EQ(Phase(boosts[1]), "Waiting");
}

TEST_F(BoostTest, TappingTheAutomaticAttackButtonDoesNothingAndRewardThreeStartsIt) {
    BuildBoosts();
    RewardButton& automatic = *boosts[2].button;
    automatic.ActiveButtonTimer();
    Tick();
    // Counted after the offer has opened, so that only events logged by the tap or the reward
    // could change the number.
    const size_t events = analytics.list.events.size();
    automatic.currentButton->Click();
    EXPECT_FALSE(automatic.active);
    EXPECT_EQ(Key(BoostKeys::autoClick), 0);
    EXPECT_FALSE(Settings().HasKey("Free2"));
    EXPECT_EQ(analytics.list.events.size(), events);

    // This button's boost is requested through the manager with index 3, not by a tap on the
    // button itself.
    manager->ExampleOpenRewardAd(3);
    EXPECT_EQ(nimbo->indexShowReward, 3);
    NimboGame::RewardVideoEvent.Invoke(3);
    EXPECT_TRUE(automatic.active);
    EXPECT_EQ(Key(BoostKeys::autoClick), 1);
    EXPECT_EQ(analytics.list.events.size(), events);  // reward 3 logs nothing
}

TEST_F(BoostTest, TheAutomaticAttackBoostEndingWritesZeroEvenWhenTheToggleWasSwitchedOn) {
    BuildBoosts();
    // The reward event is enough by itself: no offer was opened and nothing was tapped.
    NimboGame::RewardVideoEvent.Invoke(3);
    // The toggle writes the same key as the boost. Both set it to 1, and the end of the boost then
    // writes 0 without regard to the toggle.
    autoAttack->ActiveAttack();
    EXPECT_EQ(Key(BoostKeys::autoClick), 1);
    RunSeconds(20.1);
    EXPECT_EQ(Key(BoostKeys::autoClick), 0);
    EXPECT_TRUE(autoAttack->active);  // the toggle does not know
    EXPECT_TRUE(autoAttack->iconActive->ActiveSelf());
}

TEST_F(BoostTest, ARestartClearsTheBoostKeysButKeepsTheFreeUseKeys) {
    // These stand for what a session that ended in the middle of its boosts would leave behind.
    Settings().SetInt(BoostKeys::damageX2, 1);
    Settings().SetInt(BoostKeys::x2Radius, 1);
    Settings().SetInt(BoostKeys::autoClick, 1);
    Settings().SetInt("Free0", 1);
    Settings().SetInt("Free1", 1);
    BuildBoosts();
    EXPECT_EQ(Key(BoostKeys::damageX2), 0);
    EXPECT_EQ(Key(BoostKeys::x2Radius), 0);
    EXPECT_EQ(Key(BoostKeys::autoClick), 0);
    EXPECT_EQ(Key("Free0"), 1);
    EXPECT_EQ(Key("Free1"), 1);
    EXPECT_FALSE(Settings().HasKey("Free2"));
}

TEST_F(BoostTest, StoredLevelsUnlockTheButtonsOneByOne) {
    struct Case {
        double level;
        bool damage, bag, automatic, openAll;
    };
    // Each row states what must be open at a level: the automatic attack by 4, damage at 5 but not
    // at 4, the bag by 8. OpenAll is expected only in the row where all three are open.
    const Case cases[] = {
        {1, false, false, false, false},
        {4, false, false, true, false},
        {5, true, false, true, false},
        {8, true, true, true, true},
    };
    for (const Case& c : cases) {
        SaveStatistickPlayer record;
        record.currentLevelPlayer = AlphabeticNotation(c.level);
        // savesData is static and outlives a scene, so each case replaces it whole to keep the
        // previous level out.
        NimboGame::savesData = SavesNB{};
        NimboGame::savesData.saveDataStatisticsPlayer = record.ToJson();
        Settings().SetInt("FirstGame", 1);  // not a first run: the record stays
        NimboGame::SaveProgress();
        BuildBoosts(false);
        Tick();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(boosts[0].button->gameObject().ActiveSelf(), c.damage);
        EXPECT_EQ(boosts[1].button->gameObject().ActiveSelf(), c.bag);
        EXPECT_EQ(boosts[2].button->gameObject().ActiveSelf(), c.automatic);
        EXPECT_EQ(manager->OpenAll, c.openAll);
    }
}

TEST_F(BoostTest, AnOfferRunsItsPhasesOnGameTimeAndStandsStillAtTimeScaleZero) {
    BuildBoosts();
    const Boost& bag = boosts[1];
    EXPECT_EQ(Phase(bag), "Waiting");
    bag.button->ActiveButtonTimer();
    EXPECT_TRUE(bag.glow->IsPlaying());
    struct Step {
        float timeScale;
        double seconds;  // of real frames
        const char* phase;
        bool barShown;
    };
    // Only the steps at scale 1 move the phases: 0.1 + 7 + 8 = 15.1 seconds end the offer, and 29
    // + 1.2 more end the cool-down. The two pauses of 60 seconds add nothing.
    const Step steps[] = {
        {1.0f, 0.1, "Offer", true},
        {0.0f, 60.0, "Offer", true},  // the interstitial countdown's pause: nothing moves
        {1.0f, 7.0, "Offer", true},
        {1.0f, 8.0, "Cool-down", false},
        {0.0f, 60.0, "Cool-down", false},
        {1.0f, 29.0, "Cool-down", false},
        {1.0f, 1.2, "Waiting", false},
    };
    for (const Step& step : steps) {
        scene->time.timeScale = step.timeScale;
        // Steps by real frame length, so a paused step still runs all of its frames; it is the
        // time scale that holds the button still.
        for (double t = 0; t < step.seconds; t += gameplay_test::frame) Tick();
        SCOPED_TRACE(step.phase);
        EXPECT_EQ(Phase(bag), step.phase);
        // The bar's parent is what gets switched on and off, so the parent is checked and not the
        // bar itself.
        EXPECT_EQ(bag.bar->transform().Parent()->gameObject().ActiveSelf(), step.barShown);
    }
    EXPECT_FALSE(bag.glow->IsPlaying());
    EXPECT_FALSE(Shown(bag));  // a waiting button looks as the cool-down left it
}

TEST_F(BoostTest, TheTogglesFlipTheirKeyOrTheRunAndReportOnAndOff) {
    BuildBoosts();
    autoAttack->ActiveAttack();
    EXPECT_EQ(Key(BoostKeys::autoClick), 1);
    EXPECT_TRUE(autoAttack->iconActive->ActiveSelf());
    autoAttack->ActiveAttack();
    EXPECT_EQ(Key(BoostKeys::autoClick), 0);
    EXPECT_FALSE(autoAttack->iconActive->ActiveSelf());

    autoRun->ActiveRun();
    // This toggle acts directly on the player's autoMove, where the attack toggle works through a
    // settings key.
    EXPECT_TRUE(autoRun->examplePlayer->autoMove);
    EXPECT_TRUE(autoRun->iconActive->ActiveSelf());
    autoRun->ActiveRun();
    EXPECT_FALSE(autoRun->examplePlayer->autoMove);
    EXPECT_FALSE(autoRun->iconActive->ActiveSelf());

    const std::vector<std::string> lines = EventLines();
    const std::vector<std::string> expected = {"UI_auto_click:placement=On", "UI_auto_click:placement=Off",
                                               "UI_auto_run:placement=On", "UI_auto_run:placement=Off"};
    ASSERT_GE(lines.size(), expected.size());
    // Compares the last four lines only, so anything logged while the scene was built does not
    // matter.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), expected);
}

}  // namespace
