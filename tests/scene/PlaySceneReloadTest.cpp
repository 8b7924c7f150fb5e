// A language switch reloads the play scene in place: the captions change, and the play that lives only in
// memory goes on as it was.
#include <sstream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "bot/AutoplayBot.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/CupFinish.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "presentation/MobileInputManager.h"
#include "rewards/AutoRun.h"
#include "rewards/DailyButton.h"
#include "rewards/DailyManager.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardButton.h"
#include "tutorial/Tutorial.h"

namespace {

// The checks follow one pattern: play for a while with the bot, note what matters, switch the
// language, and compare. The bot belongs to the test rather than to the scene, so its report goes
// on counting through a reload.
class PlaySceneReloadTest : public PlaySceneFixture {
protected:
    void Play(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient of 899.9999
        // plays 900 frames, not 899. The bot acts after the input frame begins and before the
        // tick, so that the tick sees what it did.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) {
            scene->input.BeginFrame();
            bot.Drive(*scene);
            scene->Tick(frame);
        }
    }

    // The other language, and the scene again in it, as the settings screen does between two frames;
    // then a frame of no time, so the new scene's start-up steps have run. The bot looks at the new scene
    // before that frame, as it does in play.
    void Switch() {
        // Anything but "ru" leads to "ru", so an odd number of calls from an English start ends in
        // Russian and an even number in English.
        const bool russian = NimboGame::EnvironmentData.language == "ru";
        engine::SetSystemLanguageOverride(russian ? "en" : "ru");
        ReloadPlayScene(*scene, content, {});
        scene->input.BeginFrame();
        bot.Drive(*scene);
        // Zero time keeps scene->time.time, the first entry in State(), where it was.
        scene->Tick(0.0f);
    }

    template <class T>
    std::vector<T*> All() const {
        // Empty when the scene has no such component, so a caller that takes front() counts on the
        // built scene having one.
        std::vector<T*> found;
        scene->FindObjectsOfType(found, true);
        return found;
    }

    // Everything a switch must leave as it was, as one text to compare.
    std::string State() const {
        // Numbers go through the stream's default six significant digits, so 75.00001 and 75 read
        // the same here. A difference smaller than that does not fail the comparison.
        std::ostringstream s;
        s << "time " << scene->time.time << "\nrecord " << NimboGame::savesData.ToFileText() << "\n";
        // With no tutorial the whole line is left out, so one that appears or vanishes across a
        // switch also changes the text.
        if (const Tutorial* t = Tutorial::Instance()) {
            s << "tutorial step " << t->step << " punches " << t->addDamageCount << " walls " << t->countWall
              << " cup " << t->cupGrab << " captions";
            // A caption that is missing and one that is inactive both print 0.
            for (const auto& caption : t->textTutorial) s << ' ' << (caption && caption->ActiveSelf());
            s << "\n";
        }
        for (const DailyManager* m : All<DailyManager>()) {
            s << "gifts next " << m->nextTickAt;
            for (float left : m->countTimerInSeconds) s << ' ' << left;
            for (const auto& b : m->buttons)
                s << " [" << b->activeButton << b->collected << b->currentButton->interactable << "]";
            s << "\n";
        }
        // The elapsed rotation time and the final angle are included, so a spin under way must go
        // on from the same moment to the same sector.
        for (const FortuneWheelManager* w : All<FortuneWheelManager>())
            s << "wheel coins " << w->_currentCoinsAmount << " next " << w->_nextFreeTurnTime << " spinning "
              << w->_isStarted << " at " << w->_currentLerpRotationTime << " to " << w->_finalAngle << "\n";
        for (const RewardButton* b : All<RewardButton>()) {
            const RewardButton::Phase p = b->SavePhase();
            s << "boost " << p.timer << ' ' << p.active << ' ' << p.timerHide << ' ' << p.hide << ' '
              << p.cooldownTime << ' ' << p.groupAlpha << ' ' << p.outlineShown << p.videoShown << p.freeShown << "\n";
        }
        const engine::SettingsStore& settings = engine::Platform::Current().Settings();
        // An unset key reads as 0, the same as one written as 0.
        s << "keys " << settings.GetInt(BoostKeys::damageX2, 0) << settings.GetInt(BoostKeys::x2Radius, 0)
          << settings.GetInt(BoostKeys::autoClick, 0) << "\n";
        for (const AutoRun* r : All<AutoRun>()) s << "auto run " << r->active << "\n";
        if (const CupFinish* f = CupFinish::Instance()) s << "finishes " << f->finishCounter << "\n";
        if (MobileInputManager* input = MobileInputManager::Instance()) s << "touch " << input->IsMobileDevice() << "\n";
        return s.str();
    }

    std::vector<int> TutorialSteps() const {
        std::vector<int> steps;
        // Repeats are kept in the order they were logged: a step logged twice would give 1, 2, 2,
        // 3 and fail an exact comparison. The step must be the event's first parameter and be held
        // as int64_t, or std::get throws.
        for (const auto& e : analytics.list.events)
            if (e.name == "tutorial_step") steps.push_back(static_cast<int>(std::get<int64_t>(e.parameters.front().value)));
        return steps;
    }

    engine::Button& Named(const char* name) const {
        // An object with the right name but no Button is passed over and the search goes on.
        for (const auto& object : scene->Objects())
            if (object->name == name)
                if (auto* button = object->GetComponent<engine::Button>()) return *button;
        // ADD_FAILURE marks the test as failed without leaving the function, which ASSERT macros
        // cannot do in one that returns a value. The static button only gives the caller a valid
        // reference to carry on with.
        ADD_FAILURE() << "no button " << name;
        static engine::Button none;
        return none;
    }

    AutoplayBot bot{[] {
        AutoplayBot::Settings s;
        s.progressEvery = 0.0;
        return s;
    }()};
};

TEST_F(PlaySceneReloadTest, TenSwitchesChangeTheCaptionsAndNothingElse) {
    Build();
    Play(75.0);  // a gift taken, boosts used, things bought, the tutorial under way
    ASSERT_GE(Tutorial::Instance()->step, 2);
    // A running boost and the auto run, which live only in memory.
    RewardButton* boost = All<RewardButton>().front();
    boost->ActiveButton();
    engine::Platform::Current().Settings().SetInt(boost->BoostKey(), 1);
    All<AutoRun>().front()->ActiveRun();
    Tick();
    // Taken after the tick, so the boost and the auto run have had a frame to act before their
    // state is noted.
    const std::string before = State();
    const size_t eventsBefore = analytics.list.events.size();
    // Returns a copy of the caption, so it can still be compared once the reload has replaced the
    // menu's texts.
    const std::string petsCaption = [&] {
        for (const auto& object : scene->Objects())
            if (object->name == "PetsButton")
                for (engine::Transform* child : object->transform().Children())
                    if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text->text;
        return std::string();
    }();

    Switch();
    EXPECT_EQ(NimboGame::EnvironmentData.language, "ru");
    for (const auto& object : scene->Objects())
        if (object->name == "PetsButton")
            for (engine::Transform* child : object->transform().Children())
                if (auto* text = child->gameObject().GetComponent<engine::Text>())
                    EXPECT_NE(text->text, petsCaption) << "the menu still reads " << petsCaption;
    // Starts at 1 because one switch is already done: 1 + 9 = 10, an even number, which brings the
    // language back to English.
    for (int i = 1; i < 10; ++i) Switch();
    EXPECT_EQ(NimboGame::EnvironmentData.language, "en");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(analytics.list.events.size(), eventsBefore) << "a switch is not play: it logs nothing";
}

// The bot plays 40 + 4 x 15 + 240 = 340 seconds in all, with switches after 40, 55, 70 and 85
// seconds.
TEST_F(PlaySceneReloadTest, PlayGoesOnAfterSwitchesTheTutorialEndsOnceAndAnalyticsGoOn) {
    Build();
    Play(40.0);
    for (int i = 0; i < 4; ++i) {
        Switch();
        Play(15.0);
    }
    Play(240.0);
    EXPECT_TRUE(NimboGame::savesData.tutorial) << "the tutorial did not end after the switches";
    EXPECT_EQ(TutorialSteps(), (std::vector<int>{1, 2, 3, 4, 5})) << "each step is logged once";
    EXPECT_GE(bot.Report().finishes, 3);
    // The finishes go on counting from where they were, as the bot saw them: none twice.
    EXPECT_EQ(bot.Report().finishes, CupFinish::Instance()->finishCounter);
    size_t gifts = 0;
    for (const auto& e : analytics.list.events) gifts += e.name == "gift_progress";
    EXPECT_GE(gifts, 2u) << "gifts taken after the switches are logged";
}

// WithParamInterface only adds GetParam(). The fixture is already a gtest Test, and TestWithParam
// would bring in a second Test base.
class PaidSpinAcrossASwitch : public PlaySceneReloadTest, public ::testing::WithParamInterface<bool> {};

// With its window open, or closed (the wheel turns on behind a closed window).
TEST_P(PaidSpinAcrossASwitch, IsPaidOnceAndThePurseIsNotFilledAgain) {
    const bool windowOpen = GetParam();
    Build();
    // Looks up the statistics on each call instead of keeping a pointer, as a switch comes between
    // the two readings. The three values are joined because the prize is not known beforehand: a
    // change in any one of them shows that something was paid.
    const auto stats = [] {
        const PlayerStatisticsUi& s = *PlayerStatisticsUi::Instance();
        return s.cupCount.ToString() + "/" + s.damage.ToString() + "/" + NimboGame::savesData.savePetJson;
    };
    const std::string before = stats();
    ASSERT_TRUE(Named("WheelButton").Click());
    ASSERT_TRUE(Named("PaidSpinButton").Click());
    // Long enough for the spin to be under way, short enough that it has not ended when the switch
    // comes.
    RunSeconds(1.0);
    if (!windowOpen) ASSERT_TRUE(engine::ModalWindow::CloseTop(*scene));
    Switch();
    FortuneWheelManager* wheel = All<FortuneWheelManager>().front();
    EXPECT_TRUE(wheel->_isStarted);
    // The purse starts at 1000 and pays for one turn. With a cost of 300 it must hold 700: 1000
    // would mean it was filled again, 400 that the turn was charged twice.
    EXPECT_EQ(wheel->_currentCoinsAmount, 1000 - wheel->TurnCost);
    EXPECT_EQ(engine::ModalWindow::AnyOpen(*scene), windowOpen);
    RunSeconds(3.5);
    EXPECT_FALSE(wheel->_isStarted);
    size_t prizes = 0;
    for (const auto& e : analytics.list.events) prizes += e.name == "roulette";
    // None would mean the reload lost the prize, two that it was paid both before and after.
    EXPECT_EQ(prizes, 1u);
    EXPECT_NE(stats(), before) << "the prize was not paid";
}

INSTANTIATE_TEST_SUITE_P(WindowOpenOrClosed, PaidSpinAcrossASwitch, ::testing::Bool());

}  // namespace
