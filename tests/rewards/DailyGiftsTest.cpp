/*
 * Checks a row of timed gifts: each counts down in steps of one second of game time, shows the
 * time left, becomes ready at zero and can be collected once for damage, cups or a pet. BuildGifts
 * takes the gifts and their waiting times as two lists matched by position. Countdowns and
 * collected gifts live only in the scene, so building it again starts everything afresh. The
 * grants are read back from the stats, the pets and the analytics lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/RewardsFixture.h"

namespace {

using Kind = DailyButton::DailyTypeButton;
using rewards_test::GiftOrder;

class DailyGiftsTest : public RewardsFixture {
protected:
    // Empty until the gift's first countdown step, which is how the tests recognise a gift that
    // has not been counted at all.
    std::string Clock(size_t i) const { return giftButtons[i]->timerText->text; }
    bool Ready(size_t i) const { return giftButtons[i]->currentButton->interactable; }
    std::vector<std::string> GiftNames() const {
        std::vector<std::string> names;
        // rfind with position 0 can match only at the very start, so it works as a prefix test.
        // The name is what follows the first '=', and the list keeps the order of collecting.
        for (const std::string& line : EventLines())
            if (line.rfind("gift_progress:", 0) == 0) names.push_back(line.substr(line.find('=') + 1));
        return names;
    }
};

TEST_F(DailyGiftsTest, TheClockShowsTheTimeLeftAfterEachTick) {
    struct Case {
        float wait;
        const char* afterFirstTick;
        bool ready;
    };
    // Each row gives the wait and the clock one second later. 360000 seconds are 100 hours, so
    // 359999 left reads 99:59:59; 61 leaves 60, which is 01:00; a negative wait shows 00:00 and
    // not a minus sign.
    const Case cases[] = {
        {0.0f, "00:00", true},        // ready after the first second
        {-5.0f, "00:00", true},
        {59.5f, "00:58", false},      // 58.5 left: seconds cut toward zero
        {3725.0f, "01:02:04", false}, // 3724 left: an hour or more shows the hours
        {61.0f, "01:00", false},
        {360000.0f, "99:59:59", false},
    };
    // Default gifts, one for each case, since only the waiting times matter here.
    std::vector<GiftOrder> gifts(std::size(cases));
    std::vector<float> timers;
    for (const Case& c : cases) timers.push_back(c.wait);
    BuildGifts(gifts, timers);
    EXPECT_EQ(Clock(2), "");  // nothing before the first tick
    RunSeconds(1.0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].wait);
        EXPECT_EQ(Clock(i), cases[i].afterFirstTick);
        EXPECT_EQ(Ready(i), cases[i].ready);
    }
    EXPECT_TRUE(daily->objNew->ActiveSelf());  // the first ready gift shows the marker
}

TEST_F(DailyGiftsTest, AGiftBecomesReadyWhenItsTimeIsUpAndStaysSoUntilCollected) {
    BuildGifts({GiftOrder{Kind::Cup, 30}}, {3.0f});
    // Two of the three steps: one second is left, so the button, its object and the marker must
    // all still be off.
    RunSeconds(2.0);
    EXPECT_EQ(Clock(0), "00:01");
    EXPECT_FALSE(Ready(0));
    EXPECT_FALSE(giftButtons[0]->buttonObj->ActiveSelf());
    EXPECT_FALSE(daily->objNew->ActiveSelf());
    RunSeconds(1.0);
    EXPECT_EQ(Clock(0), "00:00");
    EXPECT_TRUE(Ready(0));
    EXPECT_TRUE(giftButtons[0]->buttonObj->ActiveSelf());
    EXPECT_TRUE(daily->objNew->ActiveSelf());
    RunSeconds(5.0);  // later ticks change nothing on it
    EXPECT_EQ(Clock(0), "00:00");
    EXPECT_TRUE(Ready(0));
}

TEST_F(DailyGiftsTest, EachGiftIsCollectedOnceAndNamedInTheAnalytics) {
    Build(Options{.walls = false, .gate = false});
    // The scene is built explicitly so that the pets can be counted before any gift exists.
    const size_t petsBefore = pets->DataSavePet().size();
    BuildGifts({GiftOrder{Kind::Damage, 1500}, GiftOrder{Kind::Cup, 40}, GiftOrder{Kind::Pet}}, {0, 0, 0});
    // A wait of zero still needs the first step before the gift can be clicked.
    RunSeconds(1.0);
    for (auto& gift : giftButtons) EXPECT_TRUE(gift->currentButton->Click());
    // Click reports whether the button took the tap, so false here shows that nothing can be
    // granted twice.
    for (auto& gift : giftButtons) EXPECT_FALSE(gift->currentButton->Click());  // spent

    // 50 + 1500 = 1550, written in thousands with three decimals.
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "1.550K");  // 50 to start with
    EXPECT_EQ(stats->GetCup().ToString(), "40");
    ASSERT_EQ(pets->DataSavePet().size(), petsBefore + 1);
    EXPECT_EQ(pets->DataSavePet().back()->indexPet, 7);
    // Names start with the gift's number, counted from 1. Damage and cups add their amount; a pet
    // has none.
    EXPECT_EQ(GiftNames(), (std::vector<std::string>{"1_gift_damage_X1.500K", "2_gift_cup_X40", "3_gift_Pet"}));
    for (auto& gift : giftButtons) {
        EXPECT_FALSE(gift->timerText->gameObject().ActiveSelf());
        EXPECT_FALSE(gift->buttonObj->ActiveSelf());
        EXPECT_TRUE(gift->arrow->ActiveSelf());
    }
}

TEST_F(DailyGiftsTest, AGiftShowsItsAmountOrItsPet) {
    // No time passes in this test, so the labels and icons must be set when the row is built, long
    // before the gifts are ready.
    BuildGifts({GiftOrder{Kind::Damage, 2500}, GiftOrder{Kind::Cup, 30}, GiftOrder{Kind::Pet}}, {9, 9, 9});
    EXPECT_EQ(giftButtons[0]->addBonusCountText->text, "x2.500K");
    EXPECT_EQ(giftButtons[0]->icon->sprite, "damage");
    EXPECT_EQ(giftButtons[1]->addBonusCountText->text, "x30");
    EXPECT_EQ(giftButtons[1]->icon->sprite, "cup");
    EXPECT_FALSE(giftButtons[2]->addBonusCountText->gameObject().ActiveSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(giftButtons[i]->indexButton, static_cast<int>(i) + 1);
}

TEST_F(DailyGiftsTest, ALoadedSceneStartsEveryCountdownAgainAndCollectedGiftsComeBack) {
    BuildGifts({GiftOrder{Kind::Cup, 10}, GiftOrder{Kind::Cup, 10}}, {1, 5});
    RunSeconds(1.0);
    giftButtons[0]->currentButton->Click();
    RunSeconds(2.0);
    // Three seconds in all have passed: 5 - 3 = 2.
    EXPECT_EQ(Clock(1), "00:02");

    scene.reset();  // the scene is loaded again: nothing of the panel was stored
    Build(Options{.walls = false, .gate = false});
    BuildGifts({GiftOrder{Kind::Cup, 10}, GiftOrder{Kind::Cup, 10}}, {1, 5});
    RunSeconds(1.0);
    // 5 - 1 = 4 shows a new countdown; one carried over from the old scene would read 00:01.
    EXPECT_EQ(Clock(1), "00:04");
    EXPECT_TRUE(Ready(0));
    EXPECT_TRUE(giftButtons[0]->currentButton->Click());
}

TEST_F(DailyGiftsTest, TheCountdownStandsStillWhileTheTimeScaleIsZero) {
    BuildGifts({GiftOrder{}}, {10});
    RunSeconds(2.0);
    scene->time.timeScale = 0.0f;
    Tick(600);
    // 10 - 2 = 8, unchanged by the 600 frames at scale zero.
    EXPECT_EQ(Clock(0), "00:08");
}

TEST_F(DailyGiftsTest, ARowWhoseListsDifferCountsOnlyThePairsThatExist) {
    BuildGifts({GiftOrder{}, GiftOrder{}, GiftOrder{}}, {0, 0});  // one timer short
    RunSeconds(2.0);
    EXPECT_TRUE(Ready(0));
    EXPECT_TRUE(Ready(1));
    EXPECT_FALSE(Ready(2));
    // A gift without a timer is never stepped, so its clock keeps the empty text and does not show
    // 00:00.
    EXPECT_EQ(Clock(2), "");
    scene.reset();
    Build(Options{.walls = false, .gate = false});
    BuildGifts({GiftOrder{}}, {0, 0, 0});  // timers to spare
    RunSeconds(2.0);
    EXPECT_TRUE(Ready(0));
}

}  // namespace
