/*
 * Checks how plain strings become JSON text, for single values and for whole objects. A value is
 * tried as a 32-bit integer, a single-precision number and a boolean, and what fits none of these
 * becomes a quoted string. Objects are built from key and value strings whose values follow the
 * same forms, with empty keys and empty values left out.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace {

TEST(JsonUtils, GetValueStringTakesTheFirstRuleThatFits) {
    struct Case {
        const char* value;
        const char* expected;
        const char* why;
    };
    // Integers come before floats so that 2147483647 keeps its last digit; as a float it would
    // become 2147483648. Above 2^31 neighbouring floats are 256 apart, so 3000000001 falls back to
    // 3e+09. Too large for a float means quoted text, too small means 0.
    const std::vector<Case> cases = {
        {"42", "42", "integer"},
        {"-7", "-7", "negative integer"},
        {"+07", "7", "sign and leading zero are not kept"},
        {" 12\t", "12", "whitespace around a number is allowed"},
        {"2147483647", "2147483647", "largest 32-bit integer"},
        {"-2147483648", "-2147483648", "smallest 32-bit integer"},
        {"2147483648", "2147483648", "beyond 32 bits: a single-precision number"},
        {"3000000001", "3e+09", "beyond 32 bits: rounded to single precision"},
        {"1.5", "1.5", "decimal"},
        {"0.1", "0.1", "shortest text of the float"},
        {"-.5", "-0.5", "no digit before the point"},
        {"5.", "5", "no digit after the point"},
        {"1e3", "1000", "exponent"},
        {"3.14159265358979", "3.1415927", "single precision"},
        {"1e-50", "0", "too small for a float: zero"},
        {"true", "true", "boolean"},
        {" FALSE ", "false", "boolean in any case"},
        {"NaN", "\"NaN\"", "no JSON number for it"},
        {"Infinity", "\"Infinity\"", "no JSON number for it"},
        {"1e39", "\"1e39\"", "beyond the float range"},
        {"+-5", "\"+-5\"", "two signs"},
        {"1,5", "\"1,5\"", "only the point separates decimals"},
        {"0x10", "\"0x10\"", "no hexadecimal"},
        {"1e", "\"1e\"", "exponent without digits"},
        {".", "\".\"", "a point alone"},
        {"", "\"\"", "empty text"},
        {"x", "\"x\"", "plain text"},
        {R"(a"b\c)", R"("a\"b\\c")", "quote and backslash escaped"},
        {"line\nbreak\x01", R"("line\nbreak\u0001")", "control characters escaped"},
        {"Кот", "\"Кот\"", "UTF-8 kept as it is"},
    };
    for (const Case& c : cases) {
        const std::string out = JsonUtils::GetValueString(c.value);
        EXPECT_EQ(out, c.expected) << c.why;
        // Whatever the input, the output must be a complete JSON value by itself, as it can be
        // placed straight into an object.
        EXPECT_TRUE(nlohmann::json::accept(out)) << c.why << ": " << out;
    }
}

TEST(JsonUtils, ToJsonWritesOneLineInEntryOrderSkippingEmptyKeysAndValues) {
    EXPECT_EQ(JsonUtils::ToJson(JsonUtils::Entries{{"a", "1"}, {"b", "x"}}), R"({"a":1,"b":"x"})");
    // Entries keep their given order, z before a. The map in the next check is sorted by key, so a
    // comes first there although b was listed first.
    EXPECT_EQ(JsonUtils::ToJson(JsonUtils::Entries{{"z", "true"}, {"", "1"}, {"k", ""}, {"a", "2.5"}}),
              R"({"z":true,"a":2.5})");
    EXPECT_EQ(JsonUtils::ToJson(std::map<std::string, std::string>{{"b", "x"}, {"a", "1"}}), R"({"a":1,"b":"x"})");
    // A key that needs escaping still gives an object every reader accepts.
    const std::string odd = JsonUtils::ToJson(JsonUtils::Entries{{"say \"hi\"", "ok"}});
    EXPECT_EQ(odd, R"({"say \"hi\"":"ok"})");
    EXPECT_EQ(nlohmann::json::parse(odd).at("say \"hi\""), "ok");
}

// An empty result also covers entries that are present but skipped. Empty text is not valid JSON,
// so a caller has to test for it before parsing.
TEST(JsonUtils, ToJsonWithNothingToWriteIsEmptyNotBraces) {
    EXPECT_EQ(JsonUtils::ToJson(JsonUtils::Entries{}), "");
    EXPECT_EQ(JsonUtils::ToJson(JsonUtils::Entries{{"", "1"}, {"a", ""}, {"", ""}}), "");
    EXPECT_EQ(JsonUtils::ToJson(std::map<std::string, std::string>{}), "");
}

}  // namespace
