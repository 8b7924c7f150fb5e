/*
 * Exercises the content loader from both sides: the shipped file has to load and keep its balance
 * between levels, while edited copies of it have to be refused with an exact message. The broken
 * copies live in a table that feeds one parameterised test, and the comparison itself is shared
 * through ExpectRefused. Further tests cover errors found before any rule applies, the order in
 * which the content file is searched for, and the parser for large numbers. Many cases edit fixed
 * positions in the shipped file, so a change to that file can require changes here.
 */
#include "content/ContentLoader.h"

#include <filesystem>
#include <functional>
#include <string>

#include <cctype>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BrokenContent.h"
#include "engine/ScopedEnvironment.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ContentLoader, ShippedFileLoadsAndKeepsTheInvariants) {
    const ContentLoadResult result = LoadContentFile(ShippedFile());
    // Fatal on purpose: the next line dereferences the data, which a failed load cannot be relied
    // on to provide.
    ASSERT_TRUE(result.Ok()) << result.error;
    const ContentData& data = *result.data;

    EXPECT_EQ(data.levels.size(), 10u);
    EXPECT_EQ(data.WallPositionCount(), 12u);
    // Also fatal, because the loop below indexes levelOpen with positions taken from levels.
    ASSERT_EQ(data.levelOpen.size(), data.levels.size());
    for (size_t n = 0; n < data.levels.size(); ++n) {
        const LevelDef& level = data.levels[n];
        EXPECT_GE(level.wallHealth.size(), data.WallPositionCount()) << "level " << n + 1;
        EXPECT_GE(level.wallMaterials.size(), data.WallPositionCount()) << "level " << n + 1;
        EXPECT_GT(level.cup, AlphabeticNotation(0.0)) << "level " << n + 1;
        for (const AlphabeticNotation& h : level.wallHealth) EXPECT_GT(h, AlphabeticNotation(0.0));
        // Later levels are harder and pay more, and their gates need more cups.
        if (n > 0) {
            // Compares the last walls of neighbouring levels, not each wall with its counterpart.
            // An early wall of a later level may therefore be weaker than one of the level before
            // without failing here.
            EXPECT_GT(level.wallHealth.back(), data.levels[n - 1].wallHealth.back()) << "level " << n + 1;
            EXPECT_GT(level.cup, data.levels[n - 1].cup) << "level " << n + 1;
            EXPECT_GT(data.levelOpen[n], data.levelOpen[n - 1]) << "level " << n + 1;
        }
    }
    // The values the game was tuned around.
    EXPECT_FLOAT_EQ(data.tuning.attack.comboDelay, 1.2f);
    EXPECT_FLOAT_EQ(data.tuning.attack.attackRadius, 5.0f);
    EXPECT_FLOAT_EQ(data.tuning.avatar.maxStableMoveSpeed, 10.0f);
    EXPECT_EQ(data.levels[0].wallMaterials[0].texture, "brick");
    // Texts with a magnitude read as their value ("2.6K" is 2600).
    const Json raw = ShippedJson()["levels"][2]["wallHealth"][11];
    // Guards the conversion below, which cuts off one character and multiplies by 1000. If this
    // entry is retuned to a plain number or another magnitude, the test stops here instead of
    // comparing against a wrong value.
    ASSERT_TRUE(raw.is_string() && raw.get<std::string>().back() == 'K') << raw;
    const std::string text = raw.get<std::string>();
    EXPECT_DOUBLE_EQ(static_cast<double>(data.levels[2].wallHealth[11]),
                     std::stod(text.substr(0, text.size() - 1)) * 1000);
}

TEST(ContentLoader, FirstGateNeedsMinutesOfPlayNotSeconds) {
    // A new player deals 50 per punch; the first gate should take several finishes to open (after the
    // tutorial's hundred punches on the bag, which come first: three finishes are minutes of play).
    const ContentData data = *LoadContentFile(ShippedFile()).data;
    // The threshold in cups divided by the cups of one finish. A gate at 100 cups with 25 per
    // finish would give 4, inside the accepted range of 2.5 to 10.
    const double finishesForFirstGate = data.levelOpen[0] / static_cast<double>(data.levels[0].cup);
    EXPECT_GE(finishesForFirstGate, 2.5);
    EXPECT_LE(finishesForFirstGate, 10.0);
    // The first wall falls to the first punch; the last one needs training.
    EXPECT_LE(data.levels[0].wallHealth.front(), AlphabeticNotation(50.0));
    // Four untrained punches deal 4 × 50 = 200, so a last wall above 200 survives them; one of
    // exactly 200 would fail this check.
    EXPECT_GT(data.levels[0].wallHealth.back(), AlphabeticNotation(4 * 50.0));
}

// The advert settings come with the content, so nothing reads the file a second time.
TEST(ContentLoader, CarriesTheAdvertSettings) {
    Json doc = ShippedJson();
    // Replaces the whole section or adds it if absent. nlohmann reads a list of pairs that start
    // with a string as an object, so this becomes an object with two keys, not an array.
    doc["ads"] = {{"videoSeconds", 7}, {"fill", false}};
    const ContentLoadResult result = LoadContentText(doc.dump(), "data/content.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.data->ads.videoSeconds, 7.0f);
    EXPECT_FALSE(result.data->ads.fill);
}

using BrokenCase = BrokenContent;

// Adds nothing to the parameterised base: a row of the table is the whole state of a test, and
// each row runs and is reported as a test of its own.
class ContentLoaderBroken : public ::testing::TestWithParam<BrokenCase> {};

// The parameter carries both the edit and the expected text, so a new rule needs only a new row in
// the table.
TEST_P(ContentLoaderBroken, IsRefusedWithOneMessageNamingPathAndRule) { ExpectRefused(GetParam()); }

// Messages are compared in full, so rewording one in the loader means changing its row here. Paths
// follow JSON Pointer: list positions count from 0, and a slash inside a key is written ~1, which
// turns the key a/b into /palette/a~1b. Counts in the messages are those after the edit: erasing
// one of 12 healths gives "11 entries, needs 12". A row should break one rule only, or the
// expected message would depend on which rule the loader checks first.
const BrokenCase kBrokenCases[] = {
    {"an advert length out of range", [](Json& d) { d["ads"] = {{"videoSeconds", 0}}; },
     "/ads/videoSeconds: must be between 0.1 and 600 seconds"},
    {"a level short of one health", [](Json& d) { d["levels"][3]["wallHealth"].erase(11); },
     "/levels/3/wallHealth: 11 entries, needs 12 (one per wall position)"},
    {"a level short of one look", [](Json& d) { d["levels"][0]["wallMaterials"].erase(0); },
     "/levels/0/wallMaterials: 11 entries, needs 12 (one per wall position)"},
    {"fewer thresholds than levels", [](Json& d) { d["levelOpen"].erase(9); },
     "/levelOpen: 9 entries, needs 10 (one per level)"},
    {"more thresholds than levels", [](Json& d) { d["levelOpen"].push_back(1); },
     "/levelOpen: 11 entries, needs 10 (one per level)"},
    {"a negative threshold", [](Json& d) { d["levelOpen"][4] = -1; },
     "/levelOpen/4: -1 is negative, needs 0 or more (cups)"},
    {"a threshold that is not whole", [](Json& d) { d["levelOpen"][2] = 2.5; },
     "/levelOpen/2: 2.5 is not a whole number"},
    {"a negative reward", [](Json& d) { d["levels"][0]["cup"] = -5; },
     "/levels/0/cup: -5 is negative, needs 0 or more"},
    {"a negative reward as text", [](Json& d) { d["levels"][6]["cup"] = "-1.5K"; },
     "/levels/6/cup: \"-1.5K\" is negative, needs 0 or more"},
    {"a wall born dead", [](Json& d) { d["levels"][1]["wallHealth"][5] = 0; },
     "/levels/1/wallHealth/5: 0 is not positive, needs more than 0"},
    {"a magnitude the game does not know", [](Json& d) { d["levels"][2]["wallHealth"][0] = "12Q"; },
     "/levels/2/wallHealth/0: \"12Q\" is not a large number, needs digits with an optional magnitude such as "
     "\"250\", \"1.5K\" or \"2e40\""},
    {"a line break in a text is shown escaped, so the message stays one line",
     [](Json& d) { d["levels"][0]["cup"] = "1\n2"; },
     "/levels/0/cup: \"1\\n2\" is not a large number, needs digits with an optional magnitude such as "
     "\"250\", \"1.5K\" or \"2e40\""},
    {"a key with a line break", [](Json& d) { d["palette"]["a\nb"] = 1; }, "/palette/a\\nb: unknown key"},
    {"a health of the wrong type", [](Json& d) { d["levels"][2]["wallHealth"][1] = true; },
     "/levels/2/wallHealth/1: is a boolean, needs a large number (a number or a text such as \"1.5K\")"},
    {"a missing key", [](Json& d) { d["tuning"]["PlayerAttack"].erase("comboDelay"); },
     "/tuning/PlayerAttack/comboDelay: missing key"},
    {"a misspelt key is named beside the missing one",
     [](Json& d) {
         // Removing the right key and adding the misspelt one creates two problems in one section.
         // The expected text reports them together, with the missing key giving the path and the
         // unknown one in brackets.
         d["tuning"]["PlayerAttack"].erase("comboDelay");
         d["tuning"]["PlayerAttack"]["comboDelya"] = 1.2;
     },
     "/tuning/PlayerAttack/comboDelay: missing key (unknown keys here: \"comboDelya\")"},
    {"an unknown section", [](Json& d) { d["petz"] = Json::array(); }, "/petz: unknown key"},
    {"a number of the wrong type",
     [](Json& d) { d["tuning"]["ExampleCharacterController"]["MaxStableMoveSpeed"] = "fast"; },
     "/tuning/ExampleCharacterController/MaxStableMoveSpeed: is a text, needs a number"},
    {"a tuning value out of range", [](Json& d) { d["tuning"]["PlayerAttack"]["comboDelay"] = -1; },
     "/tuning/PlayerAttack/comboDelay: -1 is out of range, needs 0.05 to 10 (seconds)"},
    {"a position with two coordinates",
     [](Json& d) {
         // Swaps the eighth position for one with only x and y. The list keeps its length, so the
         // count of wall positions stays valid and only the inner entry is wrong.
         d["layout"]["wallPositions"][7] = Json::array({0, 0});
     },
     "/layout/wallPositions/7: 2 entries, needs 3 (x, y, z)"},
    {"a bad colour", [](Json& d) { d["levels"][5]["wallMaterials"][2]["color"] = "#12345"; },
     "/levels/5/wallMaterials/2/color: \"#12345\" is not a colour, needs \"#rrggbb\" or \"#rrggbbaa\""},
    {"no levels at all", [](Json& d) { d["levels"] = Json::array(); }, "/levels: 0 entries, needs at least 1 level"},
    {"an unknown cue", [](Json& d) { d["tuning"]["AudioManager"]["currentType"] = "Fanfare"; },
     "/tuning/AudioManager/currentType: \"Fanfare\" is not a cue, needs \"LvlUp\", \"LevelCompleted\" or \"NewPet\""},
    {"a key with a slash is escaped in the path", [](Json& d) { d["palette"]["a/b"] = 1; },
     "/palette/a~1b: unknown key"},
    {"the whole file is a list", [](Json& d) { d = Json::array(); }, "/: is a list, needs an object"},
    {"a caption without its Russian text", [](Json& d) { d["strings"]["hud.doubleReward.title"].erase("ru"); },
     "/strings/hud.doubleReward.title/ru: missing key"},
    {"a caption without its Chinese text", [](Json& d) { d["strings"]["hud.doubleReward.title"].erase("zh"); },
     "/strings/hud.doubleReward.title/zh: missing key"},
    {"a pet catalogue too short for the levels",
     [](Json& d) {
         // Cuts the game down to one level, which lowers the pets needed to 3 × 1 + 4 = 7; the
         // catalogue is then trimmed to 6, one too few.
         d["levels"] = Json::array({d["levels"][0]});
         // The thresholds have to shrink with the levels, otherwise the rule of one threshold per
         // level would be broken as well.
         d["levelOpen"] = Json::array({d["levelOpen"][0]});
         // Keeps the per-level list of rivals in step too. The contains check matters because
         // operator[] on a mutable JSON object inserts a missing key, which would add a section
         // the file did not have.
         if (d.contains("rivals")) d["rivals"]["perLevel"] = Json::array({d["rivals"]["perLevel"][0]});
         auto& list = d["pets"]["catalogue"];
         while (list.size() > 6) list.erase(list.size() - 1);
     },
     "/pets/catalogue: has 6 pets, needs at least 3 × 1 levels + 4 = 7 (one pool of three per level)"},
    {"two pets with one index", [](Json& d) { d["pets"]["catalogue"][4]["indexPet"] = 2; },
     "/pets/catalogue/4/indexPet: 2 is used by an earlier pet, needs to be unique"},
    {"a rank the game does not know", [](Json& d) { d["pets"]["catalogue"][1]["rank"] = "epic"; },
     "/pets/catalogue/1/rank: \"epic\" is not a rank, needs \"common\", \"uncommon\" or \"legendary\""},
    {"a gift row with a timer short", [](Json& d) { d["gifts"]["countTimerInSeconds"].erase(5); },
     "/gifts/countTimerInSeconds: has 5 entries for 6 gifts, needs one per gift"},
    {"a gift row with a timer to spare", [](Json& d) { d["gifts"]["countTimerInSeconds"].push_back(60); },
     "/gifts/countTimerInSeconds: has 7 entries for 6 gifts, needs one per gift"},
    {"a gift of a pet the catalogue lacks", [](Json& d) { d["gifts"]["buttons"][3] = {{"kind", "pet"}, {"pet", 99}}; },
     "/gifts/buttons/3/pet: 99 is out of range, needs 0 to 36 (catalogue position)"},
    {"a reward of an unknown kind", [](Json& d) { d["wheel"]["sectors"][2]["kind"] = "gems"; },
     "/wheel/sectors/2/kind: \"gems\" is not a reward, needs \"damage\", \"cups\" or \"pet\""},
    {"a wheel that cannot draw",
     [](Json& d) {
         // The loop variable is a reference so that the document itself changes. The expected path
         // names the whole list, since the rule concerns the weights together: a single sector
         // above 0 would be enough.
         for (auto& sector : d["wheel"]["sectors"]) sector["probability"] = 0;
     },
     "/wheel/sectors: has only weights of 0, needs one sector that can be drawn"},
    {"two boosts with one free-use key", [](Json& d) { d["boosts"]["buttons"][2]["indexReward"] = 0; },
     "/boosts/buttons/2/indexReward: repeats button 0's: each button needs its own free-use key"},
    {"a fourth boost button", [](Json& d) { d["boosts"]["buttons"].push_back(d["boosts"]["buttons"][0]); },
     "/boosts/buttons: has 4 buttons, needs 3: double damage, bag boost, automatic attacks"},
    {"an empty English caption", [](Json& d) { d["strings"]["hud.doubleReward.title"]["en"] = ""; },
     "/strings/hud.doubleReward.title/en: is empty, needs the English caption"},
    {"a leaderboard picture outside the content folder",
     [](Json& d) { d["leaderboard"]["entries"][0]["picture"] = "../secret.png"; },
     "/leaderboard/entries/0/picture: \"../secret.png\" leaves the content folder (\"..\")"},
    {"a leaderboard picture by absolute path", [](Json& d) { d["leaderboard"]["entries"][0]["picture"] = "/etc/x.png"; },
     "/leaderboard/entries/0/picture: \"/etc/x.png\" is not a relative file or an http(s) address"},
    {"a leaderboard picture of another scheme",
     [](Json& d) { d["leaderboard"]["entries"][0]["picture"] = "file:///etc/x.png"; },
     "/leaderboard/entries/0/picture: \"file:///etc/x.png\" is not a relative file or an http(s) address"},
    {"a display avatar below level 1", [](Json& d) { d["leaderboard"]["entries"][1]["level"] = 0; },
     "/leaderboard/entries/1/level: 0 is out of range, needs 1 to 100000"},
};

// Named after the case's reason, so a failure says which file broke (not the case's bytes).
INSTANTIATE_TEST_SUITE_P(Table, ContentLoaderBroken, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so other characters become underscores. The first
                             // row turns into an_advert_length_out_of_range_0.
                             std::string name;
                             for (const char* c = info.param.why; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             // Test names within a suite must be unique; the index keeps two rows
                             // apart even if their reasons reduce to the same text.
                             return name + "_" + std::to_string(info.index);
                         });

TEST(ContentLoader, SyntaxErrorNamesLineAndColumn) {
    // The second line opens with two spaces, which puts the bracket in column 13 and the first
    // comma after the 2 in column 18. The comma directly behind it, in column 19, is the one that
    // cannot be parsed.
    const ContentLoadResult result = LoadContentText("{\n  \"levels\": [1, 2,,]\n}", "data/content.json");
    ASSERT_FALSE(result.Ok());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Whatever detail follows the column is left open.
    EXPECT_EQ(result.error.rfind("data/content.json: /: not valid JSON at line 2, column 19", 0), 0u) << result.error;
}

TEST(ContentLoader, UnreadableFileNamesThePath) {
    const ContentLoadResult result = LoadContentFile("no/such/dir/content.json");
    ASSERT_FALSE(result.Ok());
    // Again only the beginning is fixed: the path as it was passed in, the document root as the
    // place, and the reason.
    EXPECT_EQ(result.error.rfind("no/such/dir/content.json: /: cannot be read", 0), 0u) << result.error;
}

TEST(ContentLoader, FindsTheOverrideThenTheEnvironmentThenBesideTheExecutable) {
    namespace fs = std::filesystem;
    engine::ScopedDataFolder folder;
    // The installed layout: the content sits in share/boxer next to the bin folder that holds the
    // executable, so the whole tree can be moved and still be found.
    const fs::path installed = folder.Path() / "moved" / "share" / "boxer" / "content.json";
    const fs::path built = folder.Path() / "tree" / "data" / "content.json";
    const fs::path shared = folder.Path() / "elsewhere" / "content.json";
    for (const fs::path& file : {installed, built, shared}) {
        ASSERT_TRUE(engine::CreateFolders(file.parent_path()));
        ASSERT_TRUE(engine::WriteFileAtomic(file, "{}"));
    }
    // A build folder outside the tree finds the tree's data through the file beside its executable,
    // written as an absolute path or relative to that folder.
    const fs::path buildDir = folder.Path() / "builds" / "release";
    ASSERT_TRUE(engine::CreateFolders(buildDir));
    // The pointer file names the folder, not the content file. This one ends in a line break and
    // the relative one below does not, so both forms have to be read correctly.
    ASSERT_TRUE(engine::WriteFileAtomic(buildDir / kDataPointerFile, built.parent_path().string() + "\n"));
    const fs::path relativeBuild = folder.Path() / "builds" / "relative";
    ASSERT_TRUE(engine::CreateFolders(relativeBuild));
    // Resolved against the folder of the executable: two steps up from builds/relative is the root
    // of the test folder, and tree/data lies below that.
    ASSERT_TRUE(engine::WriteFileAtomic(relativeBuild / kDataPointerFile, "../../tree/data"));
    ScopedEnvironment env;
    // Has to come before the lookups that follow. The variable takes precedence over the places
    // beside the executable, so a value inherited from the shell would decide their results.
    env.Set(kShareDirVariable, std::nullopt);
    // An explicit path comes back unchanged, although this test never creates such a file; the
    // search does not replace it with a file that exists.
    EXPECT_EQ(FindContentFile(fs::path("mine.json")), fs::path("mine.json"));
    EXPECT_EQ(FindContentFile(std::nullopt, folder.Path() / "moved" / "bin" / "boxer"), installed);
    EXPECT_EQ(FindContentFile(std::nullopt, buildDir / "boxer"), built);
    // The result may still contain the ../.. steps from the pointer file, so it is normalised
    // before the comparison; the plain path would differ as text.
    EXPECT_EQ(fs::weakly_canonical(FindContentFile(std::nullopt, relativeBuild / "boxer")), built);
    // A build folder with no such file is not taken for one inside the tree.
    EXPECT_EQ(FindContentFile(std::nullopt, folder.Path() / "tree" / "build" / "default" / "boxer"),
              folder.Path() / "tree" / "build" / "share" / "boxer" / "content.json");
    // Nothing anywhere: the installed place is named in the error.
    EXPECT_EQ(FindContentFile(std::nullopt, folder.Path() / "none" / "bin" / "boxer"),
              folder.Path() / "none" / "share" / "boxer" / "content.json");
    // The variable holds a folder, and the lookup adds the file name. The executable path below is
    // the one that led to the installed file earlier, so the changed result shows that the
    // variable wins.
    env.Set(kShareDirVariable, shared.parent_path().string());
    EXPECT_EQ(FindContentFile(std::nullopt, folder.Path() / "moved" / "bin" / "boxer"), shared);
}

struct LargeTextCase {
    const char* text;
    double value;  // NaN: refused
};

TEST(ContentLoader, LargeNumberTexts) {
    const double refused = std::nan("");
    // Magnitudes grow by a factor of 1000: K, M and T, then a for 1e15 up to z for 1e90, after
    // which aa continues at 1e93. Case matters, as 3a is read and 1A is not. The whole text has to
    // match, so surrounding spaces, hexadecimal and a doubled suffix are refused, and so is 1e999,
    // which overflows a double.
    const LargeTextCase cases[] = {
        {"1500", 1500.0},   {"1.5K", 1500.0}, {"250", 250.0},   {"2M", 2e6},        {"7T", 7e12},
        {"3a", 3e15},       {"1z", 1e90},     {"1aa", 1e93},    {"2e40", 2e40},     {"+7", 7.0},
        {"-2.5K", -2500.0}, {"0", 0.0},       {".5", 0.5},      {"", refused},      {"K", refused},
        {"1.5Q", refused},  {"inf", refused}, {"nan", refused}, {"0x10", refused},  {"1e", refused},
        {"1KK", refused},   {" 5", refused},  {"5 ", refused},  {"1e999", refused}, {"1aaaaaa", refused},
        {"1A", refused},    {"-", refused},   {"1.", 1.0},
    };
    for (const LargeTextCase& c : cases) {
        const std::optional<AlphabeticNotation> parsed = ParseLargeNumberText(c.text);
        // NaN is unequal even to itself, so the marker for a refused text can only be recognised
        // with isnan.
        if (std::isnan(c.value)) {
            EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
        } else {
            // Fatal, since the next line dereferences the optional; the texts after a wrongly
            // refused one are then not tried.
            ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
            // Checks the ratio to the expected value, because a fixed tolerance would mean nothing
            // across a range from 0.5 to 1e93. For -2.5K that is -2500 / -2500 = 1. Zero cannot be
            // a divisor, so it is divided by 1 and compared with 0.
            EXPECT_NEAR(static_cast<double>(*parsed) / (c.value == 0 ? 1.0 : c.value), c.value == 0 ? 0.0 : 1.0, 1e-9)
                << '"' << c.text << '"';
        }
    }
}

TEST(ContentLoader, LargeNumbersAlsoReadTheGamesJsonForm) {
    Json doc = ShippedJson();
    // The object form stores a coefficient and a power of 1000, so 2.5 with magnitude 1 is 2.5 ×
    // 1000 = 2500. It is accepted in the same place as a plain number or a text.
    doc["levels"][0]["cup"] = Json{{"coefficient", 2.5}, {"magnitude", 1}, {"isZero", false}};
    const ContentLoadResult result = LoadContentText(doc.dump(), "x.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_DOUBLE_EQ(static_cast<double>(result.data->levels[0].cup), 2500.0);
}

}  // namespace
