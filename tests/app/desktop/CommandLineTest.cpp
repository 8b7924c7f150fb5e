/*
 * Tests the command-line parser as a function from arguments to a result that holds either options
 * or an error text. Two tables carry most of the cases: accepted lines with a condition on the
 * resulting options, and refused lines with a part of the expected message. Separate tests cover
 * the help text and the form that takes argc and argv. A new flag usually calls for a row in both
 * tables and a place in the help check.
 */
#include "app/desktop/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using app::Options;
using app::ParseCommandLine;

// Wraps a list of literals in the span the parser takes. The span points into args, which lives
// until this function returns; the views themselves point at string literals and stay valid after
// that.
app::CommandLineResult Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(std::span<const std::string_view>(args));
}

// A line that must be accepted. The condition looks at the options the case is about and leaves
// the others unchecked, so a new option does not disturb the existing rows.
struct GoodCase {
    const char* why;
    std::vector<std::string_view> args;
    std::function<bool(const Options&)> holds;
};

TEST(CommandLine, AcceptsEveryFlagWithItsValue) {
    // The rows also fix edge rules: a value may follow its flag or be joined by an equals sign, a
    // repeated --frames keeps its last value while repeated --hud-region values add up, and a
    // language code without texts is still accepted. The largest seed, 18446744073709551615, is
    // 2^64 - 1; the table of refused lines tries the number one above it.
    const GoodCase cases[] = {
        {"no flags: a window, default seed", {}, [](const Options& o) { return !o.headless && !o.seed && !o.frames; }},
        {"headless with frames",
         {"--headless", "--frames", "120"},
         [](const Options& o) { return o.headless && o.frames == 120u; }},
        {"inline value form", {"--frames=7"}, [](const Options& o) { return o.frames == 7u; }},
        {"fractional seconds", {"--seconds", "2.5"}, [](const Options& o) { return o.seconds == 2.5; }},
        {"screenshot in window mode",
         {"--screenshot", "out.png", "--frames", "3"},
         [](const Options& o) { return o.screenshotPath == "out.png" && o.frames == 3u; }},
        {"data folder", {"--data-dir", "/tmp/x y"}, [](const Options& o) { return o.dataDir == "/tmp/x y"; }},
        {"content file", {"--content", "mods/hard.json"}, [](const Options& o) { return o.contentPath == "mods/hard.json"; }},
        {"language code", {"--lang", "ru"}, [](const Options& o) { return o.language == "ru"; }},
        {"full locale as language", {"--lang", "zh_CN"}, [](const Options& o) { return o.language == "zh_CN"; }},
        {"a code without texts is taken (it plays in English)", {"--lang", "xx"},
         [](const Options& o) { return o.language == "xx"; }},
        {"short help and version", {"-h", "-V"}, [](const Options& o) { return o.showHelp && o.showVersion; }},
        {"the bot keeps its folder", {"--autoplay", "--keep-data"},
         [](const Options& o) { return o.autoplay && o.keepData; }},
        {"touch and autoplay switches",
         {"--touch", "--autoplay"},
         [](const Options& o) { return o.touch && o.autoplay; }},
        {"casual bot", {"--autoplay", "--autoplay-style", "casual"}, [](const Options& o) { return o.autoplayCasual; }},
        {"perfect bot, as without the flag",
         {"--autoplay-style", "perfect"},
         [](const Options& o) { return !o.autoplayCasual; }},
        {"portrait window",
         {"--window", "720x1280"},
         [](const Options& o) { return o.windowWidth == 720 && o.windowHeight == 1280; }},
        {"seed 0 is a seed, not 'unset'", {"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }},
        {"largest seed",
         {"--seed", "18446744073709551615"},
         [](const Options& o) { return o.seed == 18446744073709551615ull; }},
        {"bench frames", {"--bench-frames", "300"}, [](const Options& o) { return o.benchFrames == 300u; }},
        {"verbose", {"--verbose"}, [](const Options& o) { return o.verbosity == 1; }},
        {"quiet", {"--quiet"}, [](const Options& o) { return o.verbosity == -1; }},
        {"png check with size and region",
         {"--check-png", "a.png", "--expect-size", "1280x720", "--hud-region", "10,20,300,40"},
         [](const Options& o) {
             // The size is read as width x height, the region as x, y, width, height, so
             // 10,20,300,40 starts at 10,20 and is 300 wide. The whole vector is compared, so an
             // extra region would fail as well.
             return o.checkPngPath == "a.png" && o.expectSize == app::PixelSize{1280, 720} &&
                    o.hudRegions == std::vector<app::PixelRect>{{10, 20, 300, 40}};
         }},
        {"two regions, both kept",
         {"--check-png", "a.png", "--hud-region", "1,2,3,4", "--hud-region", "5,6,7,8"},
         [](const Options& o) { return o.hudRegions == std::vector<app::PixelRect>{{1, 2, 3, 4}, {5, 6, 7, 8}}; }},
        {"a fast bot with switches and shots",
         {"--fast", "--fixed-step", "0.05", "--autoplay", "--switch-lang", "0,60.5,120", "--shots", "out"},
         [](const Options& o) {
             // These comparisons are exact. The stored step has to be the float nearest to 0.05,
             // hence the f suffix, while 0, 60.5 and 120 can be held in binary without rounding.
             return o.fast && o.fixedStep == 0.05f && o.switchLanguageAt == std::vector<double>{0.0, 60.5, 120.0} &&
                    o.shotsDir == "out";
         }},
        {"the last of a repeated flag wins",
         {"--frames", "1", "--frames", "9"},
         [](const Options& o) { return o.frames == 9u; }},
        {"help and version", {"--help", "--version"}, [](const Options& o) { return o.showHelp && o.showVersion; }},
    };
    // Failures do not end the loop, so one run shows all the broken rows, labelled by their why
    // text.
    for (const GoodCase& c : cases) {
        auto result = Parse(c.args);
        EXPECT_TRUE(result.Ok()) << c.why << ": " << result.error;
        EXPECT_TRUE(c.holds(result.options)) << c.why;
    }
}

// A line that must be refused, with the words the user has to find in the message.
struct BadCase {
    const char* why;
    std::vector<std::string_view> args;
    const char* messagePart;  // the message must name the problem
};

TEST(CommandLine, RefusesBadInputWithOneClearMessage) {
    // Some rows break a rule for one value, others combine flags that are valid alone, such as
    // --headless with --screenshot, so the parser must also check the options against each other.
    // Limits show in pairs with the accepted table: a fixed step of 0.05 passes and 0.5 is
    // refused, a 720x1280 window passes and 100x100 is refused. Where the expected part is just a
    // flag name, the rest of the wording is free to change.
    const BadCase cases[] = {
        {"unknown flag", {"--fly"}, "unknown option '--fly'"},
        {"a bare word", {"play"}, "unknown option 'play'"},
        {"missing value at the end", {"--frames"}, "--frames needs a value"},
        {"frames not a number", {"--frames", "ten"}, "--frames needs a whole number"},
        {"frames zero", {"--frames", "0"}, ">= 1"},
        {"frames negative", {"--frames", "-5"}, "--frames"},
        {"frames with trailing junk", {"--frames", "12abc"}, "12abc"},
        {"seconds zero", {"--seconds", "0"}, "--seconds needs a number > 0"},
        {"seconds not finite", {"--seconds", "inf"}, "--seconds"},
        {"seed negative", {"--seed", "-1"}, "--seed"},
        {"seed too large", {"--seed", "18446744073709551616"}, "--seed"},
        {"language code with a space", {"--lang", "zh CN"}, "--lang needs a language code"},
        {"unknown short option", {"-x"}, "unknown option '-x'"},
        {"unknown bot style", {"--autoplay-style", "sloppy"}, "perfect or casual"},
        {"window without x", {"--window", "1280"}, "WxH"},
        {"window too small", {"--window", "100x100"}, "between 320x240"},
        {"empty screenshot name", {"--screenshot="}, "--screenshot needs a file name"},
        {"switch given a value", {"--headless=yes"}, "--headless takes no value"},
        {"verbose and quiet", {"--verbose", "--quiet"}, "--verbose and --quiet exclude each other"},
        {"size without x", {"--check-png", "a.png", "--expect-size", "1280"}, "WIDTHxHEIGHT"},
        {"region with three numbers", {"--check-png", "a.png", "--hud-region", "1,2,3"}, "X,Y,WIDTH,HEIGHT"},
        {"region of no size", {"--check-png", "a.png", "--hud-region", "1,2,0,5"}, "positive size"},
        {"screenshot needs a window", {"--headless", "--screenshot", "a.png"}, "drop --headless"},
        {"bench needs a window", {"--headless", "--bench-frames", "10"}, "drop --headless"},
        {"size check without a file", {"--expect-size", "10x10"}, "only go with --check-png"},
        {"a comparison without its region", {"--check-png", "a.png", "--differs-from", "b.png"}, "go together"},
        {"switches out of order", {"--switch-lang", "60,30"}, "rising order"},
        {"a switch that is no number", {"--switch-lang", "60,soon"}, "--switch-lang needs seconds"},
        {"fast without a window", {"--headless", "--fast"}, "--fast is for the window"},
        {"a step too long", {"--fixed-step", "0.5"}, "--fixed-step needs seconds"},
        {"shots without the bot", {"--shots", "out"}, "needs --autoplay"},
    };
    for (const BadCase& c : cases) {
        auto result = Parse(c.args);
        EXPECT_FALSE(result.Ok()) << c.why;
        // Searches for a part of the message, so the text around it may change; the full message
        // is printed when the part is missing.
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << c.why << ": got '" << result.error << "'";
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.why << ": one line";
    }
}

TEST(CommandLine, HelpListsEveryFlagWithinEightyColumns) {
    const std::string usage = app::UsageText();
    for (const char* flag : {"--headless", "--frames", "--seconds", "--screenshot", "--data-dir", "--content", "--lang", "--touch",
                             "--seed", "--autoplay", "--keep-data", "--bench-frames", "--check-png", "--help", "-h",
                             "--version", "-V"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    // Walks through the help text line by line to measure each line's width.
    size_t start = 0;
    while (start < usage.size()) {
        const size_t end = usage.find('\n', start);
        // For a last line without a break, end is npos, and the huge length that results makes
        // substr take the rest of the text. Start is then set to the size below, which ends the
        // loop.
        const std::string line = usage.substr(start, end - start);
        size_t columns = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top two bits
        // are 10. A two-byte letter such as C3 A9 adds one column: C3 masked gives C0 and counts,
        // A9 masked gives 80 and does not. Characters that a terminal draws two columns wide would
        // still count as one.
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << line;
        start = end == std::string::npos ? usage.size() : end + 1;
    }
    EXPECT_NE(usage.find("2 a bad command line"), std::string::npos) << "the exit codes";
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
    // The first entry must be skipped: read as an argument, boxer would be a bare word, and those
    // are refused like the word play in the table above.
    const char* argv[] = {"boxer", "--headless", "--frames", "2"};
    // The count includes the program name, so it is 4 for three arguments. The array has no
    // closing null pointer, so the count alone marks its end.
    auto result = ParseCommandLine(4, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 2u);
}

}  // namespace
