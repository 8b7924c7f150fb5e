#pragma once
// The command line of the boxer program: a pure parse from arguments to Options (or an error text).
// Every flag is one row of the table in CommandLine.cpp; its help line comes from the same row.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/HouseAdService.h"

namespace app {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;  // from the left edge, pixels
    int y = 0;  // from the top edge, pixels
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Options {
    bool showHelp = false;
    bool showVersion = false;

    // Running the game.
    bool headless = false;           // no window, no sound device: fixed steps as fast as possible
    std::optional<uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;   // stop after this much time of running, pauses included (simulated
                                     // when headless or fast)
    int windowWidth = 1280;          // --window: the window's size in points
    int windowHeight = 720;
    std::string screenshotPath;      // PNG of the last frame ("" = none); needs a window
    std::string dataDir;             // overrides the data folder ("" = default)
    std::string contentPath;         // the content file to play ("" = the shipped one)
    std::string language;            // overrides the system language, ISO code ("" = system)
    bool touch = false;              // forces the on-screen controls
    std::optional<uint64_t> seed;    // seeds the game's random generator (default 1)
    bool autoplay = false;           // the game's bot drives the input (in a new temporary data folder
                                     // unless --data-dir names one: the bot never plays on a real save)
    bool keepData = false;           // --keep-data: the bot's temporary folder stays after the run
    int verbosity = 0;               // -1 --quiet (errors only), 1 --verbose (routine lines too)
    bool autoplayCasual = false;     // --autoplay-style casual: the bot plays like a person
    float fixedStep = 1.0f / 60.0f;  // seconds per headless (or fast) frame
    bool fast = false;               // window: every frame advances play by fixedStep, drawn as fast as it can be
    std::vector<double> switchLanguageAt;  // seconds of the run at which to choose the other language
    std::string shotsDir;            // keeps a screenshot of each bot event here ("" = none); needs a window
    std::string showWindow;          // opens the window of this object name once play starts ("" = none)
    double showAt = 0.5;             // ... after this many game seconds

    // House adverts, over the content file's "ads" settings.
    std::optional<bool> adsFill;         // an advert is available (true) or every load is "no fill"
    std::optional<std::string> adsFail;  // every advert load fails with this message
    std::optional<float> adSeconds;      // length of a rewarded video, real seconds
    std::optional<ads::HouseAdSettings> contentAds;  // the content's "ads", read with it (not a flag)

    // Measuring.
    uint64_t benchFrames = 0;  // > 0: time this many frames and print one JSON line

    // Checking a screenshot (no window; used by the rendering smoke test).
    std::string checkPngPath;
    std::optional<PixelSize> expectSize;
    std::vector<PixelRect> hudRegions;
    std::string differsFromPath;        // the image's --diff-region must differ from this one's
    std::optional<PixelRect> diffRegion;
};

struct CommandLineResult {
    Options options;
    std::string error;  // empty on success; otherwise one line saying what is wrong and how to fix it
    bool Ok() const { return error.empty(); }
};

// `args` excludes the program name.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);
// Convenience for main().
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// The exit codes, as --help, the manual page and the README give them.
inline constexpr const char* kExitStatusText =
    "Exit status: 0 done; 1 the game could not run (no display, no font, the data folder in use, a failed "
    "check, output not written); 2 a bad command line or a content file that cannot be read or breaks a rule.";

// The --help text, built from the flag table, every line within 80 columns.
std::string UsageText();

}  // namespace app
