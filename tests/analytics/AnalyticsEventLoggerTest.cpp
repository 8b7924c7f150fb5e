/*
 * Checks the event logger from two sides: what it hands to the two analytics services, and what
 * the default services write to disk. The first half drives a table of logger calls against
 * recording fakes and compares event name, parameters, call order and debug line with the expected
 * row. The second half uses the JSON-lines services in a ScopedPlatform, reads their files back as
 * parsed JSON, and then makes their writes fail. The fakes get the same event in two shapes, an
 * ordered list with 64-bit integers and a map with 32-bit ones, so the expected map is derived
 * from the expected list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEventLogger.h"
#include "analytics/JsonLinesAnalyticsDictionaryService.h"
#include "analytics/JsonLinesAnalyticsListService.h"
#include "analytics/RecordingAnalytics.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"

namespace {

using Param = AnalyticsListParameter;

// One logger call together with everything it should cause. The operation text serves as the label
// in failure messages; it is not used to find the method, so it must be kept in step with the call
// by hand.
struct CatalogueRow {
    const char* operation;
    std::function<void(AnalyticsEventLogger&)> call;
    std::string eventName;
    std::vector<Param> parameters;  // as the list service gets them: integers 64-bit
    std::string debugLine;
};

// Every operation with values of its callers; each value differs so a swapped parameter shows.
std::vector<CatalogueRow> Catalogue() {
    using L = AnalyticsEventLogger;
    // Builds the row for an operation that takes one text and sends it as its one parameter. For
    // LogShopTrail with "fire" it expects the event shop_trail, the parameter buy_name = fire and
    // the debug line shop_trail_fire.
    auto text = [](const char* op, void (L::*f)(const std::string&), const char* event, const char* param,
                   const char* value) {
        // The method pointer and the value are captured by copy because the row outlives this
        // helper's arguments. The value is a bare character pointer, so callers must pass text
        // that lives on, such as the literals below.
        return CatalogueRow{op, [f, value](L& l) { (l.*f)(value); }, event, {{param, std::string(value)}},
                            std::string(event) + "_" + value};
    };
    // The rows written out in full have an integer or more than one parameter. Their debug lines
    // are not built alike: the tutorial step puts a space between number and name, while the video
    // events join their parts with underscores.
    return {
        {"LogLevelStart", [](L& l) { l.LogLevelStart(3); }, "level_start", {{"level_number", int64_t{3}}},
         "level_start_3"},
        {"LogLevelFinish", [](L& l) { l.LogLevelFinish(12); }, "level_finish", {{"level_number", int64_t{12}}},
         "level_finish_12"},
        {"LogTutorialStep", [](L& l) { l.LogTutorialStep(3, "Breaking_the_walls"); }, "tutorial_step",
         {{"step_number", int64_t{3}}, {"step_name", std::string("Breaking_the_walls")}},
         "tutorial_step_3 Breaking_the_walls"},
        text("LogUIAutoClick", &L::LogUIAutoClick, "UI_auto_click", "placement", "On"),
        text("LogUIAutoRun", &L::LogUIAutoRun, "UI_auto_run", "placement", "Off"),
        text("LogUIButtonRoulette", &L::LogUIButtonRoulette, "UI_use_button_roulette", "placement", "menu"),
        text("LogUIButtonShopSkins", &L::LogUIButtonShopSkins, "UI_use_button_shop_skins", "placement", "hud1"),
        text("LogUIButtonShopGloves", &L::LogUIButtonShopGloves, "UI_use_button_shop_gloves", "placement", "hud2"),
        text("LogUIButtonShopTrail", &L::LogUIButtonShopTrail, "UI_use_button_shop_trail", "placement", "hud3"),
        text("LogUIButtonShopPet", &L::LogUIButtonShopPet, "UI_use_button_shop_pet", "placement", "hud4"),
        text("LogUIButtonShopGift", &L::LogUIButtonShopGift, "UI_use_button_shop_gift", "placement", "hud5"),
        text("LogUIButtonSong", &L::LogUIButtonSong, "UI_use_button_song", "placement", "Off"),
        text("LogGiftProgress", &L::LogGiftProgress, "gift_progress", "gift_name", "gift_2"),
        text("LogRouletteResult", &L::LogRouletteResult, "roulette", "result_name", "cup"),
        text("LogShopTrail", &L::LogShopTrail, "shop_trail", "buy_name", "fire"),
        text("LogShopSkins", &L::LogShopSkins, "shop_skins", "buy_name", "ninja"),
        text("LogShopGloves", &L::LogShopGloves, "shop_gloves", "buy_name", "gold"),
        text("LogOfferTrail", &L::LogOfferTrail, "offer_trail", "result", "reward"),
        text("LogOfferGloves", &L::LogOfferGloves, "offer_gloves", "result", "reward1"),
        text("LogOfferPet", &L::LogOfferPet, "offer_pet", "result", "reward2"),
        text("LogOfferCup", &L::LogOfferCup, "offer_cup", "result", "reward3"),
        text("LogShopPetUse", &L::LogShopPetUse, "shop_pet_use", "use", "button_best"),
        text("LogButtonBoxing", &L::LogButtonBoxing, "button_boxing", "result", "free"),
        text("LogButtonWall", &L::LogButtonWall, "button_wall", "result", "tap_reward"),
        {"LogVideoAdsStarted", [](L& l) { l.LogVideoAdsStarted("ads_offer_wall", "rewarded"); }, "video_ads_started",
         {{"ad_type", std::string("ads_offer_wall")}, {"placement", std::string("rewarded")}},
         "video_ads_started_ads_offer_wall_rewarded"},
        {"LogVideoAdsFinish", [](L& l) { l.LogVideoAdsFinish("ads_offer_cup", "rewarded", "watched"); },
         "video_ads_finish",
         {{"ad_type", std::string("ads_offer_cup")}, {"placement", std::string("rewarded")},
          {"result", std::string("watched")}},
         "video_ads_finish_ads_offer_cup_rewarded_watched"},
    };
}

// Turns the expected list parameters into the map the dictionary service should get. A repeated
// name would keep its last value, as the assignment overwrites the earlier one.
AnalyticsDictionary AsDictionary(const std::vector<Param>& parameters) {
    AnalyticsDictionary d;
    for (const Param& p : parameters) {
        if (const int64_t* n = std::get_if<int64_t>(&p.value)) {
            // Narrows back to the width used in the map. The cast does not check the range, so
            // integers in the catalogue must fit 32 bits, as 3 and 12 do.
            d[p.name] = static_cast<int32_t>(*n);
        } else {
            // Reached when the value holds no integer; the variant has no third kind, so this get
            // cannot throw.
            d[p.name] = std::get<std::string>(p.value);
        }
    }
    return d;
}

// The fakes are declared before the scene, so the scene and its components are destroyed first,
// while the fakes are still installed. Swapping the two members would reverse that.
class AnalyticsCatalogue : public ::testing::Test {
protected:
    // Runs another load on the fixture's scene and returns the logger made there. Calling it twice
    // gives two loggers competing for the one instance, which the duplicate test depends on.
    AnalyticsEventLogger& CreateLogger(bool debugEvents) {
        AnalyticsEventLogger* made = nullptr;
        scene.Load([&](engine::Scene& s) {
            made = &s.CreateObject("analytics").AddComponent<AnalyticsEventLogger>();
            made->debugEvents = debugEvents;
        });
        return *made;
    }
    ScopedRecordingAnalytics fakes;
    engine::Scene scene;
};

TEST_F(AnalyticsCatalogue, EveryOperationSendsItsEventToBothServicesAndEchoesItsDebugLine) {
    const std::vector<CatalogueRow> rows = Catalogue();
    // Guards against a row lost from the table. A new operation needs its row, and this number as
    // well as the two counts in the next test raised.
    ASSERT_EQ(rows.size(), 26u);
    AnalyticsEventLogger& logger = CreateLogger(true);
    ASSERT_EQ(AnalyticsEventLogger::Instance(), &logger);
    for (const CatalogueRow& row : rows) {
        // The same logger and fakes serve all rows, so the records are emptied first; otherwise
        // the size checks and the index 0 below would see earlier events.
        fakes.list.events.clear();
        fakes.dictionary.events.clear();
        fakes.journal.clear();
        engine::LogCapture log;

        row.call(logger);

        // An ASSERT, because the lines after it index the first event and would read past the end
        // of an empty vector.
        ASSERT_EQ(fakes.list.events.size(), 1u) << row.operation;
        EXPECT_EQ(fakes.list.events[0].name, row.eventName) << row.operation;
        EXPECT_EQ(fakes.list.events[0].parameters, row.parameters) << row.operation;
        ASSERT_EQ(fakes.dictionary.events.size(), 1u) << row.operation;
        EXPECT_EQ(fakes.dictionary.events[0].name, row.eventName) << row.operation;
        EXPECT_EQ(fakes.dictionary.events[0].parameters, AsDictionary(row.parameters)) << row.operation;
        // Both fakes write to this one journal, so the comparison also fixes the order: for
        // level_start it must read list:level_start, then dictionary:level_start.
        EXPECT_EQ(fakes.journal,
                  (std::vector<std::string>{"list:" + row.eventName, "dictionary:" + row.eventName}))
            << row.operation;
        ASSERT_EQ(log.Lines().size(), 1u) << row.operation;
        EXPECT_EQ(log.Lines()[0].text, "Event_____" + row.debugLine) << row.operation;
    }
}

TEST_F(AnalyticsCatalogue, WithoutDebugEventsNothingIsLoggedButBothServicesStillReceive) {
    AnalyticsEventLogger& logger = CreateLogger(false);
    engine::LogCapture log;
    for (const CatalogueRow& row : Catalogue()) row.call(logger);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fakes.list.events.size(), 26u);
    EXPECT_EQ(fakes.dictionary.events.size(), 26u);
}

TEST_F(AnalyticsCatalogue, IntegersAreNumbersNotTextsInBothShapes) {
    AnalyticsEventLogger& logger = CreateLogger(false);
    // The lowest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
    // and the plain literal would have a wider type. It shows that the sign survives the widening
    // to 64 bits.
    logger.LogLevelStart(-2147483647 - 1);
    EXPECT_EQ(fakes.list.events.at(0).parameters.at(0).value, (std::variant<std::string, int64_t>(int64_t{-2147483648LL})));
    EXPECT_EQ(fakes.dictionary.events.at(0).parameters.at("level_number"),
              AnalyticsDictionaryValue(int32_t{-2147483647 - 1}));
}

TEST_F(AnalyticsCatalogue, TheDictionaryKeepsTheLastOfARepeatedNameAndTheListKeepsBoth) {
    AnalyticsEventLogger& logger = CreateLogger(false);
    // Both calls pass the same three parameters, with "a" first as the text 1 and last as the
    // number 3. The list must show all three in order; the map must end with a = 3 and b = 2, so
    // the later value replaces the earlier one even though its type differs.
    logger.LogPrimaryEvent("custom", {{"a", std::string("1")}, {"b", 2}, {"a", 3}});
    logger.LogSecondaryEvent("custom", {{"a", std::string("1")}, {"b", 2}, {"a", 3}});
    EXPECT_EQ(fakes.list.events.at(0).parameters,
              (std::vector<Param>{{"a", std::string("1")}, {"b", int64_t{2}}, {"a", int64_t{3}}}));
    EXPECT_EQ(fakes.dictionary.events.at(0).parameters,
              (AnalyticsDictionary{{"a", int32_t{3}}, {"b", int32_t{2}}}));
}

TEST_F(AnalyticsCatalogue, ASecondLoggerInTheSceneRemovesItself) {
    AnalyticsEventLogger& first = CreateLogger(false);
    AnalyticsEventLogger& second = CreateLogger(false);
    // No tick has run since the load, so the second logger is still a live object whose removal is
    // pending, and the reference may be read.
    EXPECT_TRUE(second.IsDestroyPending());
    EXPECT_EQ(AnalyticsEventLogger::Instance(), &first);
}

// ---- The JSON-lines defaults --------------------------------------------------------------------

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    // Splits the file at its line breaks and parses the pieces. A file that cannot be read counts
    // as empty and gives no lines, so callers assert the size before they index.
    std::vector<nlohmann::json> lines;
    const std::string text = engine::ReadWholeFile(file).value_or("");
    size_t start = 0;
    // The loop condition sets end before the body uses it. For the text {}, break, {}, break the
    // start moves from 0 to 3 to 6, which equals the size. A last line without a break is not
    // parsed; it leaves start short of the size, and the check below reports it.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    EXPECT_EQ(start, text.size()) << "every line ends with a line break";
    return lines;
}

TEST(AnalyticsDefaults, EachServiceAppendsOneJsonLinePerEventToItsOwnFile) {
    engine::ScopedPlatform platform;
    // Freezes the clock so that the time field can be compared exactly; it is expected in
    // milliseconds.
    engine::WallClock::SetForTesting(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)));
    engine::Scene scene;
    AnalyticsEventLogger* logger = nullptr;
    scene.Load([&](engine::Scene& s) { logger = &s.CreateObject("a").AddComponent<AnalyticsEventLogger>(); });

    logger->LogTutorialStep(2, "Hitting_the_punching_bag");
    // Cyrillic letters and quotation marks show that the text is escaped on writing and comes back
    // unchanged.
    logger->LogShopSkins("Кот \"рыжий\"");

    const auto list = ReadLines(platform.DataPath() / JsonLinesAnalyticsListService::kFileName);
    ASSERT_EQ(list.size(), 2u);
    // Parsed values are compared, so spacing and the order of keys in an object do not matter. The
    // parameters form an array here, and their order does matter.
    EXPECT_EQ(list[0], nlohmann::json::parse(R"({"time":1700000000123,"event":"tutorial_step","parameters":[
        {"name":"step_number","value":2},{"name":"step_name","value":"Hitting_the_punching_bag"}]})"));
    EXPECT_EQ(list[1].at("parameters").at(0).at("value"), "Кот \"рыжий\"");

    const auto dictionary = ReadLines(platform.DataPath() / JsonLinesAnalyticsDictionaryService::kFileName);
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary[0], nlohmann::json::parse(R"({"time":1700000000123,"event":"tutorial_step",
        "parameters":{"step_number":2,"step_name":"Hitting_the_punching_bag"}})"));
    EXPECT_EQ(dictionary[1].at("parameters").at("buy_name"), "Кот \"рыжий\"");
}

TEST(AnalyticsDefaults, AFailedWriteIsLoggedOnceAndPlayGoesOn) {
    engine::ScopedPlatform platform;
    // A regular file in the place where a folder would be needed, so creating the data folder
    // beneath it has to fail.
    const std::filesystem::path blocker = platform.DataPath() / "blocker";
    ASSERT_TRUE(engine::WriteFileAtomic(blocker, "x"));
    engine::SetDataFolderOverride(blocker / "data");  // cannot exist: below a regular file
    JsonLinesAnalyticsListService list;
    JsonLinesAnalyticsDictionaryService dictionary;
    engine::LogCapture log;
    // Three events per service make six failed writes, yet two reports are expected, so a service
    // must remember that it has already complained.
    for (int i = 0; i < 3; ++i) {
        list.LogEvent("level_start", {{"level_number", int64_t{i}}});
        dictionary.ReportEvent("level_start", {{"level_number", int32_t{i}}});
    }
    size_t reports = 0;
    // Counts by message text, so other lines logged on the way do not disturb the result.
    for (const engine::LogLine& line : log.Lines())
        if (line.text.find("Analytics events are not being recorded") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2u);  // one per service
}

}  // namespace
