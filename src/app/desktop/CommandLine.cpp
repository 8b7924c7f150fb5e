/*
 * Turns the program's arguments into Options by looking each one up in a single table of flags,
 * whose rows also supply the help text. ParseCommandLine finds the row, works out where its value
 * comes from and hands it to the row's handler, which checks and stores it. The first problem ends
 * the parse with an error text. Rules that span several flags wait until the whole line is read,
 * so the order of flags doesn't matter to them. UsageText walks the same table and wraps it into
 * columns.
 */
#include "app/desktop/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

// A handler stores the flag's value in Options or returns why the value is bad.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// One row of the table. An empty valueHint does more than shape the help: it makes the flag a
// switch, so the parser refuses "=value" and calls apply with an empty value.
struct Flag {
    std::string_view name;       // "--frames"
    std::string_view shortName;  // "-h"; empty for most
    std::string_view valueHint;  // "N"; empty for a switch
    std::string_view help;
    Apply apply;
};

// The whole text must be digits. from_chars skips no spaces and takes no sign here, stops at the
// first bad character and reports overflow in ec. "12x" ends before the x and is refused, as are
// "", "-1" and a number above 64 bits.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Like ParseUnsigned but lets a minus sign through, so callers check the range themselves.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// from_chars reads a point as the decimal mark whatever the locale. It also accepts "inf" and
// "nan", which would slip past or confuse the handlers' range checks, hence the isfinite test.
std::optional<double> ParseDouble(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "a<sep>b<sep>c..." into exactly `count` integers.
std::optional<std::vector<int>> ParseInts(std::string_view text, char separator, size_t count) {
    std::vector<int> out;
    while (true) {
        // With no separator left, cut is npos and substr(0, cut) is the whole rest, which becomes
        // the last piece. "1280x720" gives 1280, then 720. A trailing separator leaves an empty
        // last piece, which ParseInt refuses.
        size_t cut = text.find(separator);
        auto value = ParseInt(text.substr(0, cut));
        if (!value) return std::nullopt;
        out.push_back(*value);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    // Callers index the result without checking its size, so a wrong count has to fail here.
    if (out.size() != count) return std::nullopt;
    return out;
}

// Joins string_views into one string, since std::string's operator+ does not take a view before
// C++26.
std::string Str(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    std::string s(a);
    s += b;
    s += c;
    return s;
}

// Built on the first call and not changed afterwards, so the pointers FindFlag hands out stay
// valid for the rest of the run. The order of the rows is the order of the help.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "-h", "", "print this help and exit",
         [](Options& o, std::string_view) {
             o.showHelp = true;
             return std::string();
         }},
        {"--version", "-V", "", "print the version and exit",
         [](Options& o, std::string_view) {
             o.showVersion = true;
             return std::string();
         }},
        {"--headless", "", "", "run with no window and no sound device, at a fixed step, as fast as possible",
         [](Options& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "", "N", "stop after N frames (N >= 1)",
         [](Options& o, std::string_view v) {
             auto n = ParseUnsigned(v);
             if (!n || *n == 0) return Str("--frames needs a whole number >= 1, got '", v, "'");
             o.frames = *n;
             return std::string();
         }},
        {"--seconds", "", "S", "stop after S seconds of running, paused time included (simulated when headless or with --fast)",
         [](Options& o, std::string_view v) {
             auto s = ParseDouble(v);
             if (!s || *s <= 0.0) return Str("--seconds needs a number > 0, got '", v, "'");
             o.seconds = *s;
             return std::string();
         }},
        {"--fast", "", "", "window: each frame plays a fixed 1/60 s and frames follow as fast as they are drawn (no cap, no vsync)",
         [](Options& o, std::string_view) {
             o.fast = true;
             return std::string();
         }},
        {"--fixed-step", "", "S", "seconds of play per frame headless and with --fast (1/240 to 1/10; default 1/60)",
         [](Options& o, std::string_view v) {
             auto s = ParseDouble(v);
             // The tiny slack admits a bound typed as a rounded decimal: 0.004166666666 is about
             // 7e-13 below 1/240 and passes, while 0.0041666 is about 7e-8 below and is refused.
             if (!s || *s < 1.0 / 240.0 - 1e-12 || *s > 0.1 + 1e-12)
                 return Str("--fixed-step needs seconds from 0.0041667 (1/240) to 0.1, got '", v, "'");
             o.fixedStep = static_cast<float>(*s);
             return std::string();
         }},
        {"--switch-lang", "", "S[,S...]", "at each of these seconds of the run choose the other language (ru / en) in the settings screen; the game reloads in it",
         [](Options& o, std::string_view v) {
             // Giving the flag again replaces the earlier list instead of adding to it; otherwise
             // the rising-order test would compare against the old times.
             o.switchLanguageAt.clear();
             while (true) {
                 const size_t cut = v.find(',');
                 const auto at = ParseDouble(v.substr(0, cut));
                 // Strictly rising: "60,120" passes and "60,60" does not. The empty test comes
                 // before back(), which has no element to return for the first entry.
                 if (!at || *at < 0.0 || (!o.switchLanguageAt.empty() && *at <= o.switchLanguageAt.back()))
                     return Str("--switch-lang needs seconds (0 or more) in rising order such as 60,120, got '", v, "'");
                 o.switchLanguageAt.push_back(*at);
                 if (cut == std::string_view::npos) break;
                 v.remove_prefix(cut + 1);
             }
             return std::string();
         }},
        {"--shots", "", "DIR", "with --autoplay in a window: keep a screenshot in DIR at each of the bot's purchases, gifts, spins, windows and language switches",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--shots needs a folder");
             o.shotsDir = v;
             return std::string();
         }},
        {"--screenshot", "", "FILE.png", "write the last frame to FILE.png (window mode only)",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--screenshot needs a file name");
             o.screenshotPath = v;
             return std::string();
         }},
        {"--show", "", "NAME[@S]", "open the window NAME (PetsWindow, Settings, ...; NAME/BUTTON also presses that button in it) after S game seconds (default 0.5), for screenshots",
         [](Options& o, std::string_view v) {
             const size_t at = v.find('@');
             // For "PetsWindow@3" the @ is at 10, giving the name "PetsWindow" and the seconds
             // "3". Without an @, substr takes the whole value and showAt is left as it was.
             o.showWindow = std::string(v.substr(0, at));
             if (o.showWindow.empty()) return std::string("--show needs a window name, such as --show PetsWindow@3");
             if (at != std::string_view::npos) {
                 // stod throws when there is no number or it is out of range; text left over after
                 // the number and a negative time are thrown by hand, so one catch gives the same
                 // message for all of them.
                 try {
                     size_t used = 0;
                     const std::string seconds(v.substr(at + 1));
                     o.showAt = std::stod(seconds, &used);
                     // Written as !(x >= 0) so that NaN, which fails every comparison, is refused
                     // too.
                     if (used != seconds.size() || !(o.showAt >= 0.0)) throw std::invalid_argument("");
                 } catch (const std::exception&) {
                     return std::string("--show NAME@S needs S in seconds (0 or more), such as PetsWindow@3");
                 }
             }
             return std::string();
         }},
        {"--data-dir", "", "DIR", "keep progress and settings in DIR instead of the default data folder",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--content", "", "FILE", "play the levels and tuning of FILE instead of the shipped data/content.json",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--content needs a file name");
             o.contentPath = v;
             return std::string();
         }},
        {"--lang", "", "CODE",
         "show the game in this language (ru, en or zh) instead of the settings' or the system's; other codes "
         "play in English",
         [](Options& o, std::string_view v) {
             // Checks the form only, not whether the language exists, so system-style codes such
             // as "ru_RU.UTF-8" pass. The cast is needed because isalnum is undefined for a
             // negative char, which a non-ASCII byte can be.
             const bool wellFormed = !v.empty() && v.size() <= 32 && std::all_of(v.begin(), v.end(), [](char c) {
                 return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
             });
             if (!wellFormed) return Str("--lang needs a language code such as ru, en or zh, got '", v, "'");
             o.language = v;
             return std::string();
         }},
        {"--window", "", "WxH", "open the window at W×H points (default 1280x720), e.g. 720x1280 for a phone held upright",
         [](Options& o, std::string_view v) {
             // Splits at the first x: "720x1280" gives 720 and 1280. In "720x1280x2" the height
             // would be "1280x2", which ParseUnsigned refuses, and a missing x leaves both sides
             // empty.
             const size_t x = v.find('x');
             const auto w = x == std::string_view::npos ? std::nullopt : ParseUnsigned(v.substr(0, x));
             const auto h = x == std::string_view::npos ? std::nullopt : ParseUnsigned(v.substr(x + 1));
             // The limits are tested on the 64-bit values, before the casts below, so a huge
             // number is refused here and can't wrap into a plausible int.
             if (!w || !h || *w < 320 || *h < 240 || *w > 8192 || *h > 8192)
                 return Str("--window needs WxH between 320x240 and 8192x8192, got '", v, "'");
             o.windowWidth = static_cast<int>(*w);
             o.windowHeight = static_cast<int>(*h);
             return std::string();
         }},
        {"--autoplay-style", "", "STYLE", "how the bot plays: perfect (default) or casual (a person's reactions and misses)",
         [](Options& o, std::string_view v) {
             if (v != "perfect" && v != "casual") return Str("--autoplay-style needs perfect or casual, got '", v, "'");
             o.autoplayCasual = v == "casual";
             return std::string();
         }},
        {"--keep-data", "", "", "keep the bot's temporary data folder at exit (it is removed otherwise)",
         [](Options& o, std::string_view) {
             o.keepData = true;
             return std::string();
         }},
        {"--touch", "", "", "show the on-screen joystick and buttons",
         [](Options& o, std::string_view) {
             o.touch = true;
             return std::string();
         }},
        {"--seed", "", "N", "seed the game's random generator (default 1)",
         [](Options& o, std::string_view v) {
             auto n = ParseUnsigned(v);
             // Zero is a valid seed; the optional in Options is what tells it apart from no --seed
             // at all.
             if (!n) return Str("--seed needs a whole number >= 0, got '", v, "'");
             o.seed = *n;
             return std::string();
         }},
        {"--autoplay", "", "", "let the built-in bot play (in a new temporary data folder unless --data-dir is given)",
         [](Options& o, std::string_view) {
             o.autoplay = true;
             return std::string();
         }},
        {"--verbose", "", "", "also print routine log lines (every load and save)",
         [](Options& o, std::string_view) {
             // Both flags write one field, and each looks for the other's sign, so the clash is
             // caught in either order while repeating the same flag is harmless.
             if (o.verbosity < 0) return std::string("--verbose and --quiet exclude each other");
             o.verbosity = 1;
             return std::string();
         }},
        {"--quiet", "", "", "print errors only",
         [](Options& o, std::string_view) {
             if (o.verbosity > 0) return std::string("--verbose and --quiet exclude each other");
             o.verbosity = -1;
             return std::string();
         }},
        {"--ads-fill", "", "yes|no", "house adverts are available (yes) or every load reports no fill (no)",
         [](Options& o, std::string_view v) {
             if (v != "yes" && v != "no") return Str("--ads-fill needs yes or no, got '", v, "'");
             // "no" stores false, which is different from leaving the optional unset when the flag
             // is not given.
             o.adsFill = v == "yes";
             return std::string();
         }},
        {"--ads-fail", "", "MESSAGE", "every advert load fails with MESSAGE (shown as the load error)",
         [](Options& o, std::string_view v) {
             if (v.empty() || v.size() > 200) return std::string("--ads-fail needs a message of 1 to 200 characters");
             o.adsFail = std::string(v);
             return std::string();
         }},
        {"--ad-seconds", "", "S", "a rewarded video lasts S seconds before it pays (0.1 to 600)",
         [](Options& o, std::string_view v) {
             auto s = ParseDouble(v);
             if (!s || *s < 0.1 || *s > 600.0) return Str("--ad-seconds needs a number from 0.1 to 600, got '", v, "'");
             o.adSeconds = static_cast<float>(*s);
             return std::string();
         }},
        {"--bench-frames", "", "N", "time N frames (GPU finished each frame) and print median and p99 as JSON",
         [](Options& o, std::string_view v) {
             auto n = ParseUnsigned(v);
             if (!n || *n == 0) return Str("--bench-frames needs a whole number >= 1, got '", v, "'");
             o.benchFrames = *n;
             return std::string();
         }},
        {"--check-png", "", "FILE", "check a screenshot instead of running (see --expect-size, --hud-region)",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--check-png needs a file name");
             o.checkPngPath = v;
             return std::string();
         }},
        {"--expect-size", "", "WxH", "with --check-png: the image must be W by H pixels",
         [](Options& o, std::string_view v) {
             auto parts = ParseInts(v, 'x', 2);
             if (!parts || (*parts)[0] <= 0 || (*parts)[1] <= 0)
                 return Str("--expect-size needs WIDTHxHEIGHT such as 1280x720, got '", v, "'");
             o.expectSize = PixelSize{(*parts)[0], (*parts)[1]};
             return std::string();
         }},
        {"--hud-region", "", "X,Y,W,H", "with --check-png: this pixel rectangle must show HUD text (may be given more than once)",
         [](Options& o, std::string_view v) {
             auto p = ParseInts(v, ',', 4);
             // A corner at 0 is allowed, being the image's left or top edge, but a width or height
             // of 0 is not. Whether the rectangle fits inside the image can't be known here, as no
             // image has been read.
             if (!p || (*p)[0] < 0 || (*p)[1] < 0 || (*p)[2] <= 0 || (*p)[3] <= 0)
                 return Str("--hud-region needs X,Y,WIDTH,HEIGHT with a positive size, got '", v, "'");
             // Adds to the list, so every --hud-region on the line counts.
             o.hudRegions.push_back(PixelRect{(*p)[0], (*p)[1], (*p)[2], (*p)[3]});
             return std::string();
         }},
        {"--differs-from", "", "FILE", "with --check-png: the --diff-region must have changed since the image FILE",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--differs-from needs a file name");
             o.differsFromPath = v;
             return std::string();
         }},
        {"--diff-region", "", "X,Y,W,H", "with --differs-from: the pixel rectangle compared",
         [](Options& o, std::string_view v) {
             auto p = ParseInts(v, ',', 4);
             if (!p || (*p)[0] < 0 || (*p)[1] < 0 || (*p)[2] <= 0 || (*p)[3] <= 0)
                 return Str("--diff-region needs X,Y,WIDTH,HEIGHT with a positive size, got '", v, "'");
             // Holds one rectangle: a later --diff-region replaces an earlier one.
             o.diffRegion = PixelRect{(*p)[0], (*p)[1], (*p)[2], (*p)[3]};
             return std::string();
         }},
    };
    return flags;
}

// Matches whole names, so abbreviations such as "--head" are unknown. The test for an empty
// shortName matters: without it an empty argument would equal the first row that has no short name
// and switch on --headless.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& f : Flags())
        if (f.name == name || (!f.shortName.empty() && f.shortName == name)) return &f;
    return nullptr;
}

// `text` in lines of at most `width` columns, cut at spaces; every line after the first starts with
// `indent` spaces. Columns count characters, not bytes (the help has a few non-ASCII ones).
std::string Wrap(std::string_view text, size_t firstColumn, size_t indent, size_t width) {
    const auto columns = [](std::string_view s) {
        size_t n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "×" takes two
        // bytes but one column.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string out;
    size_t column = firstColumn;
    bool lineEmpty = true;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // Two spaces in a row yield an empty word; skipping it folds them into one.
        if (word.empty()) continue;
        // need includes the joining space. With a width of 80 and column at 75, a four-letter word
        // needs 5 and just fits, while a five-letter one needs 6 and moves to the next line.
        const size_t need = columns(word) + (lineEmpty ? 0 : 1);
        // A word wider than the line is kept whole: on an empty line the test is skipped, so no
        // blank line is put out before it.
        if (!lineEmpty && column + need > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) out += ' ';
        out += word;
        // Has to run before lineEmpty is cleared, or the first word of each line would be counted
        // with a space it didn't get.
        column += columns(word) + (lineEmpty ? 0 : 1);
        lineEmpty = false;
    }
    return out;
}

// Rules between flags, checked once every flag is read.
std::string CheckCombinations(const Options& o) {
    // Rules are tried from the top and the first one broken is reported. An empty return means the
    // options go together.
    if (o.headless && !o.screenshotPath.empty())
        return "--screenshot needs a window; drop --headless (use xvfb-run where there is no display)";
    if (o.headless && o.benchFrames > 0) return "--bench-frames times the renderer and needs a window; drop --headless";
    if (o.headless && o.fast) return "--fast is for the window; headless runs are always at a fixed step";
    if (!o.shotsDir.empty() && (o.headless || !o.autoplay))
        return "--shots keeps the bot's screenshots from a window: it needs --autoplay and no --headless";
    if (o.checkPngPath.empty() && (o.expectSize || !o.hudRegions.empty() || !o.differsFromPath.empty()))
        return "--expect-size, --hud-region and --differs-from only go with --check-png FILE";
    // True when exactly one of the two was given: with neither, both sides are true, and with
    // both, both are false. This also catches a lone --diff-region, which the rule above doesn't
    // look at.
    if (o.differsFromPath.empty() != !o.diffRegion) return "--differs-from and --diff-region go together";
    return {};
}

}  // namespace

// The handlers copy what they keep, so the arguments need not outlive the call. After an error,
// options still holds whatever the earlier flags set, so check Ok() before using it.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so a value may contain more of them: "--data-dir=a=b" gives
        // "a=b". Short names take no inline value; "-h=1" stays whole and is reported as unknown.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = FindFlag(arg);
        if (!flag) {
            // Quotes args[i] because arg may have lost its "=value" part by now.
            result.error = Str("unknown option '", args[i], "' (see boxer --help)");
            return result;
        }
        std::string_view value;
        if (!flag->valueHint.empty()) {
            if (inlineValue) {
                // "--data-dir=" arrives as an empty value, not a missing one, and it is left to
                // the handler to refuse it.
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, even one that starts with
                // dashes, and moves i on so the loop doesn't read it again as a flag.
                value = args[++i];
            } else {
                result.error = Str(flag->name, " needs a value: ", Str(flag->name, " ", flag->valueHint));
                return result;
            }
        } else if (inlineValue) {
            result.error = Str(flag->name, " takes no value");
            return result;
        }
        if (std::string problem = flag->apply(result.options, value); !problem.empty()) {
            result.error = std::move(problem);
            return result;
        }
    }
    result.error = CheckCombinations(result.options);
    return result;
}

// Starts at 1 to leave out the program name. The views point into argv, and naming the span type
// below selects the other overload.
CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(std::span<const std::string_view>(args));
}

std::string UsageText() {
    constexpr size_t kHelpColumn = 28;
    constexpr size_t kWidth = 80;
    std::string text = "Usage: boxer [OPTION]...\nRun the game in a window, or with --headless without one.\n\n";
    for (const Flag& f : Flags()) {
        // Six blanks stand in for "  -h, ", so the long names line up whether or not a row has a
        // short one.
        std::string left = f.shortName.empty() ? "      " : "  " + std::string(f.shortName) + ", ";
        left += f.name;
        if (!f.valueHint.empty()) left += " " + std::string(f.valueHint);
        // Keeps at least two blanks before the help text. "--check-png FILE" comes to 22 with its
        // margin and shares a line with its help; "--autoplay-style STYLE" comes to 28, so it gets
        // a line of its own.
        if (left.size() + 2 > kHelpColumn) {
            text += left + "\n";
            left.clear();
        }
        // Pads a short left part to the help column, or turns a cleared one into 28 blanks, so the
        // next line handles both cases. Wrap is told the text starts at that column.
        left.resize(kHelpColumn, ' ');
        text += left + Wrap(f.help, kHelpColumn, kHelpColumn, kWidth) + "\n";
    }
    text += "\n" + Wrap(kExitStatusText, 0, 0, kWidth) + "\n";
    return text;
}

}  // namespace app
