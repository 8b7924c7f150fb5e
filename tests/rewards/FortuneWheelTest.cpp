/*
 * Checks a fortune wheel that draws a sector by weight when a turn is bought or free, turns to it
 * over four seconds and grants the reward once it stops. Two clocks are involved: the spin follows
 * the scene's scaled time, while the wait for the next free turn follows the wall clock, which
 * tests move by hand. The purse, the chosen sector and the start angle carry over from one spin to
 * the next. The time of the last free turn is read from settings, so a stored value has to be in
 * place before the wheel is built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "rewards/RewardsFixture.h"

namespace {

using namespace std::chrono_literals;

class FortuneWheelTest : public RewardsFixture {
protected:
    // The default covers the four seconds of a spin with a little to spare, so the reward has been
    // granted when it returns.
    void Spin(double seconds = 4.2) { RunSeconds(seconds); }
    size_t LinesWith(std::string_view part) const {
        size_t n = 0;
        // Adds 1 for each line that contains the text, however often it occurs within that line.
        for (const auto& line : log.Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> Results() const {
        std::vector<std::string> names;
        for (const std::string& line : EventLines())
            if (line.rfind("roulette:", 0) == 0) names.push_back(line.substr(line.find('=') + 1));
        return names;
    }
};

TEST_F(FortuneWheelTest, EqualWeightsAreDrawnAlikeAndAZeroWeightNever) {
    BuildWheel({100, 100, 100, 100});
    std::vector<int> wins(4, 0);
    constexpr int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        // The sector is drawn and the price taken inside this call, so thousands of draws need no
        // frames in between.
        wheel->TurnWheelForCoins();  // no check of the purse: it just goes below zero
        ++wins[static_cast<size_t>(wheel->_finalSector)];
    }
    // 8000 draws over four equal sectors give 2000 each, and 200 either way is allowed. That is
    // about five standard deviations, so chance alone very rarely fails it.
    for (int w : wins) EXPECT_NEAR(w, draws / 4, draws / 40) << "each sector a quarter, within 10 %";
    // The purse starts at 1000 and a turn costs 300, so it ends at 1000 - 2400000 = -2399000.
    EXPECT_EQ(wheel->_currentCoinsAmount, 1000 - draws * 300);

    scene.reset();
    Build(Options{.walls = false, .gate = false});
    BuildWheel({1, 0});
    for (int i = 0; i < 200; ++i) {
        wheel->TurnWheelForCoins();
        EXPECT_EQ(wheel->_finalSector, 0);
    }
    BuildWheel({0, 0, 0});  // nothing can be drawn: the first sector, without the log line
    log.Clear();
    wheel->TurnWheelForCoins();
    EXPECT_EQ(wheel->_finalSector, 0);
    EXPECT_EQ(log.Count("сектор выбран!"), 0u);
}

TEST_F(FortuneWheelTest, SectorAnglesUseWholeDegreesOfThreeSixtyDividedByTheCount) {
    struct Case {
        size_t count;
        std::vector<int> angles;
    };
    // The step is cut to whole degrees before it is multiplied: 360 / 7 gives 51, so the seventh
    // sector ends at 357 and not at 360.
    const Case cases[] = {
        {6, {60, 120, 180, 240, 300, 360}},
        {7, {51, 102, 153, 204, 255, 306, 357}},
        {8, {45, 90, 135, 180, 225, 270, 315, 360}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(FortuneWheelManager::SectorAngle(i, c.count), c.angles[i]) << c.count << " sectors, " << i;
}

TEST_F(FortuneWheelTest, TheSecondOfSixEndsAtNineteenTwentyAndTheNextSpinStartsFromOneTwenty) {
    // Only the second sector has any weight, so the outcome is certain and the angles can be
    // checked exactly.
    BuildWheel({0, 1, 0, 0, 0, 0});
    Tick();
    wheel->TurnWheelForCoins();
    // Five full turns and the sector's own angle: 5 × 360 + 120 = 1920.
    EXPECT_FLOAT_EQ(wheel->_finalAngle, 1920.0f);
    RunSeconds(2.0);
    // Half way in time is half way in angle (the curve is symmetric): 960 degrees, 240 round the dial.
    EXPECT_NEAR(WheelAngle(), 240.0f, 8.0f);
    Spin(2.2);
    EXPECT_FALSE(wheel->_isStarted);
    // The end angle is brought back into a single turn, 1920 - 5 × 360 = 120, so the next spin
    // goes on from where the wheel stands.
    EXPECT_FLOAT_EQ(wheel->_startAngle, 120.0f);
    // Adding 360 before fmod keeps the result positive if the angle is reported as negative.
    EXPECT_NEAR(std::fmod(WheelAngle() + 360.0f, 360.0f), 120.0f, 1.0f);  // where the last frame left it
    EXPECT_EQ(Results(), std::vector<std::string>{"result_damage_X200"});
    // 50 to start with plus the sector's 200.
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "250");

    wheel->TurnWheelForCoins();
    Tick();
    EXPECT_NEAR(std::fmod(WheelAngle() + 360.0f, 360.0f), 120.0f, 0.5f);  // the smooth start from 120
}

TEST_F(FortuneWheelTest, TheCurveStartsAndStopsSmoothly) {
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smooth(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smooth(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Smooth(1.0f), 1.0f);
    // A tight bound: the plain cubic 3t² - 2t³ gives 0.028 at 0.1 and would fail, so the curve has
    // to leave zero more gently than that.
    EXPECT_LT(FortuneWheelManager::Smooth(0.1f), 0.01f);
    EXPECT_GT(FortuneWheelManager::Smooth(0.9f), 0.99f);
}

TEST_F(FortuneWheelTest, APurseShortOfTheCostDoesNothingOnTheButtonButAPaidSpinTakesItBelowZero) {
    BuildWheel({1, 1});
    Tick();
    // One coin short of the price of 300. The button checks the purse first and refuses; the
    // direct call does not, and 299 - 300 leaves -1.
    wheel->_currentCoinsAmount = 299;
    wheel->TurnWheelButtonClick();
    EXPECT_FALSE(wheel->_isStarted);
    EXPECT_EQ(wheel->_currentCoinsAmount, 299);
    wheel->TurnWheelForCoins();
    EXPECT_TRUE(wheel->_isStarted);
    EXPECT_EQ(wheel->_currentCoinsAmount, -1);
}

TEST_F(FortuneWheelTest, TheFreeSpinClockCountsTotalMinutesOnTheWallClock) {
    BuildWheel({1, 1}, 0, 2);  // two hours
    // One millisecond off the full two hours makes the cut to whole seconds show: 119:59. The
    // minutes run past 60 because the text has no hours.
    engine::WallClock::AdvanceForTesting(1ms);
    Tick();
    EXPECT_EQ(wheel->NextFreeTurnTimerText->text, "119:59");
    EXPECT_EQ(wheel->NextFreeTurnTimerTextButton->text, "119:59");
    EXPECT_FALSE(wheel->FreeTurnButton->gameObject().ActiveSelf());  // paid spins on: hidden while waiting

    engine::WallClock::AdvanceForTesting(2h);
    Tick(2);  // the buttons follow on the frame after the clock ran out (they are shown first)
    EXPECT_TRUE(wheel->_isFreeTurnAvailable);
    EXPECT_EQ(wheel->NextFreeTurnTimerText->text, "00:00");
    EXPECT_FALSE(wheel->NextFreeTurnTimerTextButton->gameObject().ActiveSelf());
    EXPECT_TRUE(wheel->FortuneActiveImage->ActiveSelf());
    EXPECT_TRUE(wheel->FreeTurnButton->gameObject().ActiveSelf());
    EXPECT_TRUE(wheel->FreeTurnButton->interactable);

    // A free spin starts the wait again from now; the purse is left alone.
    wheel->TurnWheelButtonClick();
    EXPECT_TRUE(wheel->_isStarted);
    EXPECT_EQ(wheel->_currentCoinsAmount, 1000);
    engine::WallClock::AdvanceForTesting(30s);
    Tick();
    // The free spin began a new two-hour wait, and 30 seconds of it are gone.
    EXPECT_EQ(wheel->NextFreeTurnTimerText->text, "119:30");
    EXPECT_FALSE(Settings().HasKey(FortuneWheelManager::lastFreeTurnKey));  // never written
}

TEST_F(FortuneWheelTest, AtTimeScaleZeroTheWheelStandsStillButItsClockRunsOn) {
    // The second argument is the wait in seconds: 90 less the 30 added below leaves 01:00.
    BuildWheel({1, 1}, 90);
    Tick();
    wheel->TurnWheelForCoins();
    RunSeconds(1.0);
    const float angle = WheelAngle();
    scene->time.timeScale = 0.0f;
    engine::WallClock::AdvanceForTesting(30s);
    Tick(120);
    EXPECT_FLOAT_EQ(WheelAngle(), angle);
    EXPECT_TRUE(wheel->_isStarted);
    EXPECT_EQ(wheel->NextFreeTurnTimerText->text, "01:00");
}

TEST_F(FortuneWheelTest, AStoredLastFreeTurnThatIsNoTimeIsTakenAsAbsentWithOneLogLine) {
    struct Case {
        const char* stored;
        bool logged;
    };
    // The key holds a tick count as decimal text; this one lies 3600 seconds back.
    const int64_t hourAgo = engine::WallClock::NowTicks() - 3600LL * engine::WallClock::kTicksPerSecond;
    const std::string valid = std::to_string(hourAgo);
    const Case cases[] = {
        {"yesterday", true},
        {"-5", true},
        {"12.5", true},
        {"99999999999999999999999", true},  // beyond 64 bits
        {"3155378975999999999", true},      // the calendar's last instant: the wait would run past it
        {"", false},                        // empty text reads as absent, silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the scene is built again, so that the new wheel finds it when it starts.
        Settings().SetString(FortuneWheelManager::lastFreeTurnKey, c.stored);
        log.Clear();
        scene.reset();
        Build(Options{.walls = false, .gate = false});
        BuildWheel({1, 1}, 10);
        Tick();
        EXPECT_EQ(wheel->NextFreeTurnTimerText->text, "00:10");  // the wait runs from now
        // Exactly one line, although a frame has run as well: a bad value is reported once and not
        // on every read.
        EXPECT_EQ(LinesWith("LastFreeTurnTimeTicks"), c.logged ? 1u : 0u);
        wheel->TurnWheelForFree();  // a second read of the key logs no more
        EXPECT_EQ(LinesWith("LastFreeTurnTimeTicks"), c.logged ? 1u : 0u);
    }
    // A real tick count is read: an hour ago plus ten seconds is long past.
    Settings().SetString(FortuneWheelManager::lastFreeTurnKey, valid);
    // With a wait of 10 seconds, a last turn one hour ago means that the free turn is available at
    // once.
    scene.reset();
    Build(Options{.walls = false, .gate = false});
    BuildWheel({1, 1}, 10);
    Tick();
    EXPECT_TRUE(wheel->_isFreeTurnAvailable);

    wheel->ResetTimer();
    EXPECT_FALSE(Settings().HasKey(FortuneWheelManager::lastFreeTurnKey));
}

TEST_F(FortuneWheelTest, AWheelWithoutSectorsDoesNotSpinAndSaysSoOnce) {
    BuildWheel({});
    Tick();
    log.Clear();
    wheel->TurnWheelForCoins();
    // The second call shows that the message is not repeated. The purse stays at 1000, so the
    // check for sectors comes before the payment.
    wheel->TurnWheelForCoins();
    EXPECT_FALSE(wheel->_isStarted);
    EXPECT_EQ(wheel->_currentCoinsAmount, 1000);
    EXPECT_EQ(LinesWith("no sectors"), 1u);
}

TEST_F(FortuneWheelTest, EachKindOfSectorGrantsItsRewardWhenTheSpinStops) {
    BuildWheel({1, 0, 0});
    // Kind and amount are changed after the wheel was built and still count, because the reward is
    // read from the sector when it is granted.
    wheel->Sectors[0].TypeButton = DailyButton::DailyTypeButton::Cup;
    wheel->Sectors[0].RewardValue = AlphabeticNotation(1500.0);
    Tick();
    EXPECT_EQ(wheel->Sectors[0].ValueTextObject->text, "100");  // the label shows the value set at creation
    wheel->TurnWheelForCoins();
    // Stops just short of the four seconds; the 0.3 that follows carries the spin past its end.
    RunSeconds(3.9);
    EXPECT_TRUE(Results().empty());  // nothing before the wheel stops
    RunSeconds(0.3);
    EXPECT_EQ(stats->GetCup().ToString(), "1.500K");

    const size_t petsBefore = pets->DataSavePet().size();
    wheel->Sectors[0].TypeButton = DailyButton::DailyTypeButton::Pet;
    wheel->Sectors[0].Pet.indexPet = 11;
    wheel->TurnWheelForCoins();
    RunSeconds(4.2);
    ASSERT_EQ(pets->DataSavePet().size(), petsBefore + 1);
    EXPECT_EQ(pets->DataSavePet().back()->indexPet, 11);
    // Results come in the order of the spins. A pet is named without an amount, and cups carry the
    // amount granted, not the one on the label.
    EXPECT_EQ(Results(), (std::vector<std::string>{"result_cup_X1.500K", "result_Pet"}));
}

}  // namespace
