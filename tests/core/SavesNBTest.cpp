/*
 * Checks the progress record's text form in memory, through ToFileText and FromFileText, without
 * touching the disk. Reading has three outcomes: a parsed record without problems, a parsed record
 * with a line for a member that had to keep its default, or a refused text with one reason and an
 * untouched default record. The tests go from exact output and round trips to tolerated layouts,
 * single bad members and refused texts. The fixture header is needed for the expected fresh file
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProgressFixture.h"
#include "core/SavesNB.h"

namespace {


// A default-built record has isFirstSession true, while the expected file text holds false, so the
// flag is cleared to make the bytes match.
SavesNB FreshRecord() {
    SavesNB record;
    record.isFirstSession = false;
    return record;
}

// Sets all members away from their new-record values, so one that is dropped on writing or reading
// falls back to its default and breaks the comparison. The texts bring in quotes, backslashes,
// control characters and non-ASCII letters.
SavesNB RecordWithEverySet() {
    SavesNB r;
    r.idSave = -5;
    r.isFirstSession = false;
    r.language = "en";
    r.promptDone = true;
    r.firstGames = 2147483647;
    r.saveDataStatisticsPlayer = R"({"damage":{"coefficient":1.5,"magnitude":1,"isZero":false}})";
    r.savePetJson = R"([{"indexPet":3,"name":"Кот \"Рыжик\"","path":"C:\\pets"}])";
    r.saveTrailJson = "line\nbreak\ttab\x01";
    r.saveSkinJson = "[]";
    r.saveWeaponJson = "宠物";
    r.openLevel = 4;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one negated int literal.
    r.currentLevel = -2147483647 - 1;
    r.soundOn = 0;
    r.tutorial = true;
    return r;
}

TEST(SavesNBFile, NewRecordIsWrittenOneMemberPerLineInDeclarationOrder) {
    EXPECT_EQ(FreshRecord().ToFileText(), kFreshFile);
}

TEST(SavesNBFile, EveryMemberSurvivesAWriteAndReadWithNestedTextsEscaped) {
    const SavesNB record = RecordWithEverySet();
    const std::string text = record.ToFileText();
    // The nested texts are ordinary strings: their quotes and backslashes appear escaped.
    EXPECT_NE(text.find(R"("savePetJson": "[{\"indexPet\":3,\"name\":\"Кот \\\"Рыжик\\\"\",\"path\":\"C:\\\\pets\"}]",)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("saveTrailJson": "line\nbreak\ttab\u0001",)"), std::string::npos) << text;

    const SavesNBLoad load = SavesNB::FromFileText(text);
    ASSERT_TRUE(load.parsed);
    EXPECT_TRUE(load.problems.empty());
    EXPECT_EQ(load.record, record);
    // Writing what was read gives the same bytes, so repeated loads and saves do not add another
    // layer of escapes.
    EXPECT_EQ(load.record.ToFileText(), text);
}

TEST(SavesNBFile, BytesThatAreNotUtf8AreReplacedSoTheFileStillReads) {
    SavesNB record;
    // The literals are split because a hex escape takes in all hex digits that follow, and "c" and
    // "d" are hex digits. E2 82 is the start of a three-byte sequence whose last byte is absent;
    // it becomes one replacement character, as the lone FF does.
    record.savePetJson = "ab\xFF" "cd\xE2\x82";  // a stray byte and a cut sequence
    const SavesNBLoad load = SavesNB::FromFileText(record.ToFileText());
    ASSERT_TRUE(load.parsed);
    EXPECT_EQ(load.record.savePetJson, "ab\xEF\xBF\xBD" "cd\xEF\xBF\xBD");
}

TEST(SavesNBFile, OlderAndForeignLayoutsLoad) {
    struct Case {
        const char* why;
        const char* text;
        int currentLevel;
        int soundOn;
        std::string savePetJson;
    };
    const std::vector<Case> cases = {
        {"compact, one line", R"({"idSave":0,"currentLevel":3,"soundOn":0,"savePetJson":"[]"})", 3, 0, "[]"},
        {"other order, tabs and CRLF", "{\r\n\t\"soundOn\" : 0 ,\r\n\t\"currentLevel\":\t9\r\n}", 9, 0, ""},
        {"unknown keys of any shape are ignored",
         R"({"future":{"deep":[1,2,{"x":null}]},"currentLevel":2,"extra":"y"})", 2, 1, ""},
        {"missing keys keep the new-record values", "{}", 1, 1, ""},
        {"null reads as not stored", R"({"currentLevel":null,"savePetJson":null})", 1, 1, ""},
        {"an integral number with a fraction part", R"({"currentLevel":6.0})", 6, 1, ""},
        {"the 32-bit limits themselves", R"({"currentLevel":2147483647,"soundOn":-2147483648})", 2147483647,
         -2147483647 - 1, ""},
        {"escaped key names", R"({"current\u004cevel":5})", 5, 1, ""},
        {"an unknown member with a number too large for a double", R"({"future":[1e999],"currentLevel":2})", 2, 1,
         ""},
    };
    for (const Case& c : cases) {
        const SavesNBLoad load = SavesNB::FromFileText(c.text);
        ASSERT_TRUE(load.parsed) << c.why;
        EXPECT_TRUE(load.problems.empty()) << c.why << ": " << (load.problems.empty() ? "" : load.problems[0]);
        EXPECT_EQ(load.record.currentLevel, c.currentLevel) << c.why;
        EXPECT_EQ(load.record.soundOn, c.soundOn) << c.why;
        EXPECT_EQ(load.record.savePetJson, c.savePetJson) << c.why;
        EXPECT_TRUE(load.record.isFirstSession) << c.why;  // not in the text: new-record value
    }
}

TEST(SavesNBFile, AnUnusableMemberKeepsItsDefaultWithOneLineAndTheRestLoads) {
    struct Case {
        const char* member;
        const char* value;
        const char* expectInLine;
    };
    // The limits are crossed by small steps where it matters: -2147483649 is one below the lowest
    // int. 4294967296 cut to 32 bits would be 0, the same as openLevel's default, so the problem
    // line is what shows that it was rejected.
    const std::vector<Case> cases = {
        {"soundOn", R"("1")", "not an integer"},
        {"currentLevel", "3.5", "not an integer"},
        {"openLevel", "4294967296", "32-bit"},
        {"idSave", "-2147483649", "32-bit"},
        {"firstGames", "18446744073709551616", "32-bit"},  // beyond 64 bits as well
        {"currentLevel", "1e999", "not a finite number"},
        {"soundOn", "-1e400", "not a finite number"},
        {"tutorial", "1", "not true or false"},
        {"isFirstSession", R"("false")", "not true or false"},
        {"savePetJson", R"([{"indexPet":1}])", "not a text"},
        {"saveDataStatisticsPlayer", "12", "not a text"},
        {"language", "false", "not a text"},
    };
    // Other members around the bad one, as raw JSON, so the test can show they still load.
    const std::vector<std::pair<std::string, std::string>> others = {
        {"firstGames", "7"}, {"tutorial", "true"}, {"savePetJson", R"("[]")"}, {"openLevel", "2"}};
    // Builds an object from the other members plus the bad one, or from the others alone when
    // given null. A member with the bad one's name is left out, so no key appears twice.
    auto objectText = [&](const Case* bad) {
        std::string text = "{";
        for (const auto& [name, raw] : others)
            if (!bad || name != bad->member) text += "\"" + name + "\":" + raw + ",";
        if (bad) text += std::string("\"") + bad->member + "\":" + bad->value + ",";
        // Overwrites the trailing comma with the closing brace. This relies on at least one member
        // having been added; otherwise the opening brace would be replaced.
        text.back() = '}';
        return text;
    };
    for (const Case& c : cases) {
        const std::string text = objectText(&c);
        // Without the bad member: what the others alone give.
        std::string withoutBad = "{";
        for (const auto& [name, raw] : others)
            if (name != c.member) withoutBad += "\"" + name + "\":" + raw + ",";
        withoutBad.back() = '}';
        // The expected record comes from the same reader without the bad member. For a bad
        // openLevel it holds firstGames 7, tutorial true, the pet text [] and openLevel at its
        // default.
        const SavesNB expected = SavesNB::FromFileText(withoutBad).record;

        const SavesNBLoad load = SavesNB::FromFileText(text);
        ASSERT_TRUE(load.parsed) << text;
        // Asserted rather than expected, because the lines below index problems[0].
        ASSERT_EQ(load.problems.size(), 1u) << text;
        EXPECT_NE(load.problems[0].find(std::string("\"") + c.member + "\""), std::string::npos) << load.problems[0];
        EXPECT_NE(load.problems[0].find(c.expectInLine), std::string::npos) << load.problems[0];
        EXPECT_EQ(load.record, expected) << text;
    }
    EXPECT_EQ(SavesNB::FromFileText(objectText(nullptr)).record.firstGames, 7);
}

TEST(SavesNBFile, ATextThatIsNoProgressObjectIsRefusedWithOneReason) {
    const std::string whole = RecordWithEverySet().ToFileText();
    // Here the text as a whole fails, unlike a single bad member. A complete object with 1e999 in
    // currentLevel would load with one problem; the same number in a cut or malformed text does
    // not rescue it. An empty object is not in this list, as it parses to a default record.
    const std::vector<std::string> texts = {
        "",
        " \n\t",
        "garbage",
        whole.substr(0, whole.size() / 2),  // a write cut in half
        whole + "}",                        // trailing junk
        "[1,2]",
        "42",
        R"("just a text")",
        "{\"savePetJson\":\"\xFF\"}",       // not UTF-8
        R"({"a":"\ud800"})",                // a lone surrogate
        R"({"currentLevel":1e999)",         // an overflow in a cut file: still cut
        R"({"currentLevel":1e999e5})",      // an overflow in a malformed number: still malformed
        std::string(64, '\0'),             // space the file system gave but the crash never filled
    };
    for (const std::string& text : texts) {
        const SavesNBLoad load = SavesNB::FromFileText(text);
        EXPECT_FALSE(load.parsed) << text;
        EXPECT_EQ(load.problems.size(), 1u) << text;
        // No member read before the error may leak out: the first half of the full record already
        // holds usable values, yet the result has to equal a default record.
        EXPECT_EQ(load.record, SavesNB{}) << text;
    }
}

}  // namespace
