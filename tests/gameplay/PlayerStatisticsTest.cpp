/*
 * Runs the player's damage, level and cup statistics on a built gameplay scene and checks the
 * on-screen texts, the in-memory values and the stored JSON record against one another. Tests that
 * need earlier progress put a record into NimboGame::savesData and save it before Build(), because
 * the scene takes its starting numbers from there. After that the setters on stats drive
 * everything: a change updates the counter text and rewrites the record, and a gain also spawns a
 * flying number. The last test goes the other way and reloads the values from the record through
 * the restart broadcast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileIo.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/SaveStatistickPlayer.h"

namespace {

using gameplay_test::frame;

class PlayerStatisticsTest : public GameplayFixture {
protected:
    // Counts the flying numbers present in the scene right now. Tests compare it with a count
    // taken earlier instead of assuming that the scene starts with none.
    size_t FlyingNumbers() const {
        std::vector<EffectCupText*> found;
        scene->FindObjectsOfType(found);
        return found.size();
    }
    // Statistics as stored, before the scene starts.
    static void StoreStatistics(double damage, double progress, double level, double cups) {
        // Call this before Build(): the record has to be in savesData, and saved, by the time the
        // scene reads its starting statistics.
        SaveStatistickPlayer record;
        record.damage = AlphabeticNotation(damage);
        record.currentCountLevel = AlphabeticNotation(progress);
        record.currentLevelPlayer = AlphabeticNotation(level);
        record.cupCount = AlphabeticNotation(cups);
        NimboGame::savesData.saveDataStatisticsPlayer = record.ToJson();
        engine::Platform::Current().Settings().SetInt("FirstGame", 1);  // not a first run: keep the record
        NimboGame::SaveProgress();
    }
};

TEST_F(PlayerStatisticsTest, ANewGameShowsFiftyDamageNoCupsAndLevelOneOfAHundred) {
    Build();
    EXPECT_EQ(damageText->text, "50");
    EXPECT_EQ(cupText->text, "0");
    EXPECT_EQ(currentLevelText->text, "1");
    EXPECT_EQ(levelText->text, "0/100");
    EXPECT_EQ(damagePerSecText->text, "+1");
    EXPECT_EQ(stats->GetCurrentLevelPlayer().ToString(), "1");
    EXPECT_FALSE(levelUpEffect->IsAlive());
}

TEST_F(PlayerStatisticsTest, TheStatisticsTextIsCompactWithItsFourKeysInOrder) {
    Build();
    // The expected numbers go through AlphabeticNotation's own ToJson, so this test pins the keys,
    // their order and the missing whitespace, not the way a number is written.
    const auto json = [](double v) { return AlphabeticNotation(v).ToJson(); };
    const std::string expected = "{\"damage\":" + json(50) + ",\"currentCountLevel\":" + json(0) +
                                 ",\"currentLevelPlayer\":" + json(1) + ",\"cupCount\":" + json(0) + "}";
    EXPECT_EQ(NimboGame::savesData.saveDataStatisticsPlayer, expected);

    stats->SetCup(AlphabeticNotation(1500.0));
    const std::string& text = NimboGame::savesData.saveDataStatisticsPlayer;
    EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);
    // find gives npos, the largest size_t, for a missing key. If one of the first three keys were
    // missing, its comparison with the next key would fail; a missing cupCount is caught by the
    // search below.
    const size_t keys[] = {text.find("\"damage\""), text.find("\"currentCountLevel\""),
                           text.find("\"currentLevelPlayer\""), text.find("\"cupCount\"")};
    for (size_t i = 1; i < 4; ++i) EXPECT_LT(keys[i - 1], keys[i]);
    // The closing brace is part of the searched text, which proves that cupCount is the last key.
    EXPECT_NE(text.find("\"cupCount\":" + json(1500) + "}"), std::string::npos);

    // Every change rewrites the progress file with it.
    const SavesNBLoad onDisk = SavesNB::FromFileText(engine::ReadWholeFile(NimboGame::ProgressFilePath()).value());
    EXPECT_EQ(onDisk.record.saveDataStatisticsPlayer, text);
}

TEST_F(PlayerStatisticsTest, StoredStatisticsAreShownAfterAReloadAndTheRecordReadsBack) {
    // Level 3 needs 100 * (9 - 3 + 1) = 700, hence "40/700" below. The damage 1234567 is cut to
    // three decimals, not rounded: 1.234M, where rounding would give 1.235M.
    StoreStatistics(1234567, 40, 3, 12);
    Build();
    EXPECT_EQ(damageText->text, "1.234M");
    EXPECT_EQ(cupText->text, "12");
    EXPECT_EQ(currentLevelText->text, "3");
    EXPECT_EQ(levelText->text, "40/700");

    const auto read = SaveStatistickPlayer::FromJson(NimboGame::savesData.saveDataStatisticsPlayer);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->cupCount.ToString(), "12");
    // Empty text, JSON that is not an object and an object cut off in the middle all give no
    // value, so a caller can tell an unreadable record from one full of zeros.
    EXPECT_FALSE(SaveStatistickPlayer::FromJson("").has_value());
    EXPECT_FALSE(SaveStatistickPlayer::FromJson("[1,2]").has_value());
    EXPECT_FALSE(SaveStatistickPlayer::FromJson("{\"damage\":").has_value());
}

TEST_F(PlayerStatisticsTest, UnreadableStoredStatisticsStartFromTheNewRecord) {
    // The bad text is saved with FirstGame set, so Build() meets it as an existing player's
    // record. A new game also shows 50 damage, so the log line is what tells the fallback apart.
    NimboGame::savesData.saveDataStatisticsPlayer = "not json";
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);
    NimboGame::SaveProgress();
    Build();
    EXPECT_EQ(damageText->text, "50");
    EXPECT_TRUE(log.Contains("saveDataStatisticsPlayer unreadable, new statistics used"));
}

TEST_F(PlayerStatisticsTest, TheLevelNeedGrowsAsAHundredTimesNSquaredMinusNPlusOne) {
    struct Case {
        double level;
        double need;
    };
    // For level 10 the need is 100 * (100 - 10 + 1) = 9100; for level 2 it is 100 * (4 - 2 + 1) =
    // 300.
    const Case cases[] = {{1, 100}, {2, 300}, {3, 700}, {10, 9100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const AlphabeticNotation need = PlayerStatisticsUi::CalculateSequenceLevel(AlphabeticNotation(c.level));
        EXPECT_NEAR(static_cast<double>(need), c.need, 1e-9);
        EXPECT_TRUE(need.Equals(AlphabeticNotation(c.need)));
    }
}

TEST_F(PlayerStatisticsTest, StoredProgressAtOrAboveTheNeedGivesExactlyOneLevelAtStart) {
    struct Case {
        const char* why;
        double progress;
    };
    // With 450 at level 1, the need of 100 leaves 350. Carried over, that would also pass level
    // 2's need of 300 and reach level 3; the test expects level 2 with progress 0.
    const Case cases[] = {{"progress equal to the need", 100}, {"surplus is dropped, not carried", 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StoreStatistics(50, c.progress, 1, 0);
        Build();
        EXPECT_EQ(stats->GetCurrentLevelPlayer().ToString(), "2");
        EXPECT_TRUE(stats->currentCountLevel.isZero());
        EXPECT_EQ(currentLevelText->text, "2");
        EXPECT_EQ(levelText->text, "0/300");
        EXPECT_TRUE(levelUpEffect->IsAlive());  // a one-shot burst
        // And it is stored at once.
        const auto read = SaveStatistickPlayer::FromJson(NimboGame::savesData.saveDataStatisticsPlayer);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->currentLevelPlayer.ToString(), "2");
    }
}

TEST_F(PlayerStatisticsTest, AGainFliesIntoItsCounterAndSpendingShowsNothing) {
    Build();
    const size_t before = FlyingNumbers();

    stats->SetCup(AlphabeticNotation(7.0));
    ASSERT_EQ(FlyingNumbers(), before + 1);
    std::vector<EffectCupText*> flying;
    scene->FindObjectsOfType(flying);
    // Relies on the search listing the newest number last.
    EffectCupText& number = *flying.back();
    EXPECT_EQ(number.text->text, "+7");
    EXPECT_EQ(number.icon->sprite, "cup");
    EXPECT_EQ(number.transform().Parent(), &cupText->transform());
    EXPECT_EQ(cupText->text, "7");

    RunSeconds(1.6);
    EXPECT_EQ(FlyingNumbers(), before);

    // SetCup and SetDamage add their argument to the total, so a negative amount spends: 7 - 3 = 4
    // cups and 50 - 20 = 30 damage.
    stats->SetCup(AlphabeticNotation(-3.0));
    stats->SetDamage(AlphabeticNotation(-20.0));
    EXPECT_EQ(FlyingNumbers(), before);
    EXPECT_EQ(cupText->text, "4");
    EXPECT_EQ(damageText->text, "30");
    const auto read = SaveStatistickPlayer::FromJson(NimboGame::savesData.saveDataStatisticsPlayer);
    EXPECT_EQ(read->damage.ToString(), "30");
    EXPECT_EQ(read->cupCount.ToString(), "4");

    stats->SetDamage(AlphabeticNotation(2500.0));
    // The pointer found earlier belongs to a number that has since left the scene, so the list is
    // emptied before searching again.
    flying.clear();
    scene->FindObjectsOfType(flying);
    EXPECT_EQ(flying.back()->icon->sprite, "damage");
    // The flying number is written out in full, without a K suffix.
    EXPECT_EQ(flying.back()->text->text, "+2500");
}

TEST_F(PlayerStatisticsTest, FullDamageIsDoubledOnlyWhileTheBoostKeyIsSet) {
    Build();
    EXPECT_EQ(stats->GetFullDamage().ToString(), "50");
    // No tick follows: the key takes effect on the very next call, and the plain damage stays at
    // 50.
    Settings().SetInt(BoostKeys::damageX2, 1);
    EXPECT_EQ(stats->GetFullDamage().ToString(), "100");
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "50");
}

TEST_F(PlayerStatisticsTest, DebugKeysAndButtonsAddCups) {
    Build();
    // Starts a new input frame after each tick while the key stays down, so only the first tick
    // sees a fresh press. That separates an action repeated while held from one done once per
    // press.
    auto holdFor = [&](engine::Key key, int frames) {
        scene->input.BeginFrame();
        scene->input.SetKey(key, true);
        for (int i = 0; i < frames; ++i) {
            Tick();
            scene->input.BeginFrame();
        }
        scene->input.SetKey(key, false);
    };
    holdFor(engine::Key::E, 3);  // every frame while held
    // Three held frames at 100 cups each.
    EXPECT_EQ(stats->GetCup().ToString(), "300");
    holdFor(engine::Key::R, 3);  // once, on the press
    EXPECT_NEAR(static_cast<double>(stats->GetCup()), 10000300.0, 1e-3);
    stats->ButtonAddCup();
    stats->ButtonAddDamage();
    // The R press added 10,000,000 to the 300 cups, and each button adds 1,000,000 to its own
    // total.
    EXPECT_NEAR(static_cast<double>(stats->GetCup()), 11000300.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(stats->GetCurrentDamage()), 1000050.0, 1e-3);
}

TEST_F(PlayerStatisticsTest, TheRestartBroadcastReloadsTheStatisticsFromTheRecord) {
    Build();
    stats->SetCup(AlphabeticNotation(3.0));
    // Writing the field directly bypasses SetDamage, so the record still says 50 and the reload
    // has something to undo. The 3 cups went through SetCup and survive.
    stats->damage = AlphabeticNotation(999.0);  // in memory only, never saved
    updateAll->RestartLevel();
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "50");
    EXPECT_EQ(cupText->text, "3");

    // While disabled it does not listen; enabled again, it does.
    stats->SetEnabled(false);
    stats->damage = AlphabeticNotation(999.0);
    updateAll->RestartLevel();
    // The 999 is still there because the disabled component ignored the broadcast.
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "999");
    stats->SetEnabled(true);
    updateAll->RestartLevel();
    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "50");
}

}  // namespace
