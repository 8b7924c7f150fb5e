#include "app/desktop/App.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <stdlib.h>  // mkdtemp

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"
#include "app/desktop/PngCheck.h"
#include "app/desktop/Version.h"
#include "app/desktop/WindowApp.h"
#include "app/hud/AdOverlayPainter.h"
#include "app/hud/FrontendPrefs.h"
#include "content/ContentLoader.h"
#include "core/GameLanguage.h"
#include "engine/Scene.h"
#include "engine/platform/ConfigFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WallClock.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) { stopSignal = 1; }

// The content file chosen on the command line (main resolves the shipped one into it), else the search.
std::filesystem::path ContentFileFor(const Options& options) {
    if (!options.contentPath.empty()) return options.contentPath;
    return FindContentFile(std::nullopt);
}

int CheckPng(const Options& options) {
    RgbImage image;
    std::string error;
    if (!LoadImageRgb(options.checkPngPath, &image, &error)) {
        std::fprintf(stderr, "boxer: %s\n", error.c_str());
        return 1;
    }
    std::string problem = CheckImage(image, {options.expectSize, options.hudRegions});
    if (problem.empty() && !options.differsFromPath.empty()) {
        RgbImage before;
        if (!LoadImageRgb(options.differsFromPath, &before, &error)) {
            std::fprintf(stderr, "boxer: %s\n", error.c_str());
            return 1;
        }
        problem = CheckChanged(before, image, *options.diffRegion);
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "boxer: %s: %s\n", options.checkPngPath.c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s: ok (%dx%d)\n", options.checkPngPath.c_str(), image.width, image.height);
    return 0;
}

// The bot plays many long sessions: never on the player's own save. Without --data-dir it gets a new
// folder of its own, named on stderr; it is removed at exit unless --keep-data keeps it to look at.
bool UseFreshFolderForTheBot(bool keep, std::filesystem::path* made, std::string* error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "boxer-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        *error = "cannot make a data folder for --autoplay in " + base.string() + ": " +
                 std::generic_category().message(errno) + " (give one with --data-dir DIR)";
        return false;
    }
    engine::SetDataFolderOverride(std::filesystem::path(pattern));
    *made = pattern;
    std::fprintf(stderr, "boxer: autoplay in the new data folder %s (%s)\n", pattern.c_str(),
                 keep ? "kept at exit" : "removed at exit; --keep-data keeps it");
    return true;
}

// The bot's temporary folder goes when the run ends, after the saves reached it and the lock is let go.
struct TemporaryFolder {
    std::filesystem::path path;
    bool keep = false;
    ~TemporaryFolder() {
        if (path.empty() || keep) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The platform services every mode shares: data folder, language and the random seed.
bool SetUpPlatform(const Options& options, TemporaryFolder* botFolder, std::string* error) {
    if (!options.dataDir.empty()) {
        engine::SetDataFolderOverride(std::filesystem::absolute(options.dataDir));
    } else if (options.autoplay) {
        botFolder->keep = options.keepData;
        if (!UseFreshFolderForTheBot(options.keepData, &botFolder->path, error)) return false;
    }
    if (!options.language.empty()) {
        // A language the game has no captions in plays in English, said once.
        if (HasCaptions(options.language)) {
            engine::SetSystemLanguageOverride(options.language);
        } else {
            std::fprintf(stderr, "boxer: no texts in the language '%s'; playing in English (ru, en and zh have them)\n",
                         options.language.c_str());
            engine::SetSystemLanguageOverride("en");
        }
    }
    engine::Platform::Reset();
    engine::Platform::Current().Rng().Seed(options.seed.value_or(1));
    return true;
}

// Help and version go to stdout; a full disk or a closed pipe is a failure, not a silent success.
int PrintOrFail(const std::string& text) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written) return 0;
    std::fprintf(stderr, "boxer: cannot write to standard output: %s\n", errno ? std::strerror(errno) : "write error");
    return 1;
}

// Before the window library starts: with no display at all, the game's own message and nothing else
// (the library would first print its own complaints). An explicit SDL_VIDEODRIVER is taken at its word.
std::string NoDisplayReason() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
}

int NoWindow(std::string error) {
    // A DISPLAY that is set but does not answer reads as "no display" to the player, so say which.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where;
    if (display && *display)
        where = std::string("DISPLAY is ") + display + " but no display answers there";
    else if (wayland && *wayland)
        where = std::string("WAYLAND_DISPLAY is ") + wayland + " but no display answers there";
    if (!where.empty() && error.find("no display found") != std::string::npos) error = "cannot open a window";
    std::fprintf(stderr,
                 "boxer: %s%s%s\n"
                 "Run it headless instead:  boxer --headless --autoplay --seconds 60\n"
                 "or in a virtual screen:   xvfb-run -a -s '-screen 0 1280x720x24' boxer\n",
                 error.c_str(), where.empty() ? "" : "; ", where.c_str());
    return 1;
}

// One game per data folder, before any file in it is read. Then: whether anything can be saved there
// (said once, now), and the temporaries crashed runs left (safe to remove while the lock is held).
int ClaimDataFolder(engine::DataFolderLock& lock) {
    const std::filesystem::path folder = engine::DataFolder();
    std::string why;
    switch (lock.Acquire(folder, &why)) {
        case engine::DataFolderLock::Outcome::Busy:
            std::fprintf(stderr, "boxer: another copy of the game is already running with this data folder (%s)\n",
                         folder.c_str());
            return 1;
        case engine::DataFolderLock::Outcome::Unavailable:
            engine::Log::Debug("Data folder not locked: " + why);
            break;
        case engine::DataFolderLock::Outcome::Held:
            break;
    }
    engine::SaveHealth::CheckFolderWritable(folder);
    engine::RemoveStaleTemporaries(folder / FrontendPrefs::kFileName);
    return 0;
}

// The sound library prints its whole configuration search to stderr when there is no sound card; the
// one line that matters ("No sound device ... running silent") comes from the mixer. Its error hook is
// set to a silent one through the loader, so the game needs no build-time tie to that library.
void IgnoreSoundLibraryLine(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibrary() {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;  // no such library: nothing to quiet (kept loaded on purpose otherwise)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&IgnoreSoundLibraryLine);
}

}  // namespace

std::string RunReport::JsonMembers() const {
    std::string json = ",\"runFrames\":" + std::to_string(frames) + ",\"languageSwitches\":" +
                       std::to_string(languageSwitches) + ",\"language\":\"" + language + "\"";
    if (window)
        json += ",\"hudEmptyFrames\":" + std::to_string(hudEmptyFrames) + ",\"hudDrawErrors\":" + std::to_string(hudDrawErrors);
    return json;
}

namespace {
std::string OtherLanguage() { return GameLanguage() == "ru" ? "en" : "ru"; }
}  // namespace

uint64_t RunHeadless(engine::Scene& scene, const Options& options, const FrameDriver& perFrameDriver,
                     const bool* stop, const SceneReloader& reload, RunReport* report) {
    // Sound sources finish their clips on the same timeline as in a window, without a device.
    const SoundClipBank clips = SoundClipBank::Silent();
    AudioMixer mixer(clips);
    const double step = options.fixedStep;
    const auto samplesPerStep = static_cast<size_t>(step * kAudioSampleRate);
    uint64_t frame = 0;
    // The run keeps its own wall clock, from the real time on by one step a frame, so waits on the wall
    // clock (the wheel's free spin) pass as they would for a player in the same stretch of play.
    const auto clockStart = engine::WallClock::Now();
    const auto clockStep = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(step));
    size_t nextSwitch = 0;
    int switches = 0;
    // A switch takes the frames a window spends on it: one in the settings screen choosing, then the
    // reload before the next, in which it resumes. The game does not run in either.
    int switchFrames = 0;
    while (true) {
        engine::WallClock::SetForTesting(clockStart + clockStep * static_cast<int64_t>(frame));
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && static_cast<double>(frame) * step >= *options.seconds - 1e-9) break;
        if ((stop && *stop) || stopSignal) break;
        if (switchFrames == 0 && nextSwitch < options.switchLanguageAt.size() &&
            static_cast<double>(frame) * step >= options.switchLanguageAt[nextSwitch] - 1e-9) {
            ++nextSwitch;
            switchFrames = 2;
        }
        if (switchFrames > 0) {
            if (switchFrames-- == 1) {
                engine::SetSystemLanguageOverride(OtherLanguage());
                if (reload) reload(scene);
                ++switches;
            }
            ++frame;
            continue;
        }
        scene.input.BeginFrame();
        // A full-screen advert pauses and mutes the game, as on a phone; the advert runs on (real) time.
        if (AdvanceHouseAds(static_cast<float>(step))) {
            ++frame;
            continue;
        }
        if (perFrameDriver) perFrameDriver(scene);
        scene.Tick(static_cast<float>(step));
        mixer.Sync(scene);
        mixer.Advance(samplesPerStep);
        ++frame;
    }
    engine::WallClock::SetForTesting(std::nullopt);
    if (report) {
        report->frames = frame;
        report->languageSwitches = switches;
        report->language = GameLanguage();
    }
    return frame;
}

int Run(const Options& options, const Game& game, RunReport* report) {
    if (options.showHelp) return PrintOrFail(UsageText());
    if (options.showVersion) return PrintOrFail(std::string(VersionText()) + "\n");
    if (!options.checkPngPath.empty()) return CheckPng(options);
    // A game that cannot open its window leaves nothing behind: no data folder, no lock file.
    std::unique_ptr<WindowApp> window;
    if (!options.headless) {
        if (std::string reason = NoDisplayReason(); !reason.empty()) return NoWindow(reason);
        if (options.verbosity <= 0) QuietSoundLibrary();
        window = std::make_unique<WindowApp>(options);
        std::string error;
        if (!window->Connect(&error)) return NoWindow(error);
    }
    TemporaryFolder botFolder;  // declared first: removed after the lock and the writer are done
    std::string setUpError;
    if (!SetUpPlatform(options, &botFolder, &setUpError)) {
        std::fprintf(stderr, "boxer: %s\n", setUpError.c_str());
        return 1;
    }
    engine::DataFolderLock lock;
    if (int refused = ClaimDataFolder(lock); refused != 0) return refused;
    // The log file, once the folder is this game's alone (another copy would rotate it away). Closed
    // last, after the writer below has said how its final saves went.
    struct LogFile {
        LogFile() {
            engine::Log::OpenFile(engine::DataFolder() / kLogFileName);
            engine::Log::InstallFatalSignalHandler();
        }
        ~LogFile() { engine::Log::CloseFile(); }
    } logFile;
    // Saves go to the writer thread from here on; whatever way play ends below, they reach the disk
    // before the lock is let go.
    struct Writer {
        Writer() { engine::SaveWriter::Instance().Start(); }
        ~Writer() { engine::SaveWriter::Instance().Stop(); }
    } writer;
    std::string adsError;
    if (!InstallHouseAds({options.adsFill, options.adsFail, options.adSeconds, options.autoplay, options.contentAds},
                         options.contentAds ? std::filesystem::path() : ContentFileFor(options), &adsError)) {
        std::fprintf(stderr, "boxer: %s\n", adsError.c_str());
        return 2;
    }

    if (options.headless) {
        // Ctrl-C ends a long headless run between frames (a window gets it from SDL as a quit event).
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        // The settings screen's choices hold here too: its language, and what the game reads of them.
        std::string warning;
        const std::filesystem::path prefsFile = engine::ConfigFile(FrontendPrefs::kFileName, &warning);
        if (!warning.empty()) engine::Log::Warning(warning);
        warning.clear();
        const FrontendPrefs prefs = FrontendPrefs::Load(prefsFile, &warning);
        if (!warning.empty()) engine::Log::Warning(warning);
        if (options.language.empty() && !prefs.language.empty()) engine::SetSystemLanguageOverride(prefs.language);
        engine::Scene scene;
        scene.Load([&](engine::Scene& s) {
            if (game.build) game.build(s);
        });
        ApplyPrefsToGame(prefs, scene);
        SceneReloader reload;
        if (game.reload)
            reload = [&](engine::Scene& s) {
                game.reload(s);
                ApplyPrefsToGame(prefs, s);
            };
        RunHeadless(scene, options, game.driver, nullptr, reload, report);
        return 0;
    }
    std::string error;
    if (!window->Open(&error)) return NoWindow(error);
    const int code = window->Run(game, report);
    window.reset();  // its preferences are saved before the lock goes
    return code;
}

}  // namespace app
