// The autoplay bot playing the real scene through its input.
#include <string>

#include <nlohmann/json.hpp>

#include "bot/AutoplayBot.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "scene/PlaySceneFixture.h"

namespace {

class AutoplayBotTest : public PlaySceneFixture {
protected:
    // Builds the scene and, for the given time, lets the bot act after the input's new frame
    // begins and before the tick. The bot is gone when this returns, so its results leave by two
    // routes: the report as the return value, and the JSON text in the member, which is empty
    // until a run has ended.
    AutoplayReport Play(double seconds, uint64_t seed = 1) {
        AutoplayBot::Settings settings;
        settings.seed = seed;
        settings.progressEvery = 0.0;
        AutoplayBot bot(settings);
        Build();
        // The cast drops a partial frame, so a run can end just short of the time asked for; the
        // 0.1 second tolerance on gameSeconds allows for that.
        const int frames = static_cast<int>(seconds / frame);
        for (int i = 0; i < frames; ++i) {
            scene->input.BeginFrame();
            bot.Drive(*scene);
            scene->Tick(frame);
        }
        json = bot.ReportJson();
        return bot.Report();
    }

    std::string json;
};

TEST_F(AutoplayBotTest, BreaksTheWallsTakesTheCupsAndPassesTheFirstGate) {
    const AutoplayReport report = Play(420.0);
    EXPECT_GE(report.level, 2);
    EXPECT_GE(report.gatesPassed, 1);
    EXPECT_GE(report.finishes, 8);
    // A lower bound, since walls broken after the last finish may add to the count: 8 finishes
    // need at least 96 walls.
    EXPECT_GE(report.wallsBroken, 12 * report.finishes);
    EXPECT_GT(report.saves, 100u);
    // It trained on the way: the damage grew past the start.
    EXPECT_GT(std::stod(report.damage), 50.0);
    // What it reports is what the game holds.
    EXPECT_EQ(report.level, NimboGame::savesData.currentLevel);
    EXPECT_EQ(report.cups, PlayerStatisticsUi::Instance()->cupCount.ToString());
}

TEST_F(AutoplayBotTest, ReportIsOneJsonObjectWithTheKeysInOrder) {
    Play(30.0);
    ASSERT_EQ(json.find('\n'), std::string::npos);
    // The ordered variant keeps the keys as written; plain nlohmann::json sorts them by name,
    // which would hide the order under test.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    const char* keys[] = {"gameSeconds", "level",    "openLevel",   "damage", "cups",
                          "wallsBroken", "finishes", "gatesPassed", "saves",  "levelReachedAt"};
    // The bot's own keys first, in this order; the habits' fields follow them.
    size_t i = 0;
    for (auto it = parsed.begin(); it != parsed.end() && i < std::size(keys); ++it, ++i) EXPECT_EQ(it.key(), keys[i]);
    // Catches an object that ends early: with only seven keys the loop stops at 7 instead of 10.
    EXPECT_EQ(i, std::size(keys));
    EXPECT_TRUE(parsed["tutorialDone"].is_boolean());
    EXPECT_TRUE(parsed.contains("tutorialSeconds"));
    EXPECT_TRUE(parsed["petBonus"].is_string());
    for (const char* habitKey : {"boostsUsed", "giftsCollected", "wheelSpins", "petsOwned", "petsEquipped",
                                 "glovesOwned", "trailsOwned", "skinsOwned"})
        EXPECT_TRUE(parsed.contains(habitKey) && parsed[habitKey].is_number_integer()) << habitKey;
    EXPECT_TRUE(parsed["damage"].is_string());
    EXPECT_NEAR(parsed["gameSeconds"].get<double>(), 30.0, 0.1);
}

}  // namespace
