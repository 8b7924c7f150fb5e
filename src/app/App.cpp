#include "app/App.h"

#include <csignal>
#include <cstdio>

#include "app/AdOverlayPainter.h"
#include "app/AudioMixer.h"
#include "app/PngCheck.h"
#include "app/SoundClips.h"
#include "app/Version.h"
#include "app/WindowApp.h"
#include "content/ContentLoader.h"
#include "engine/DataFolder.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SystemLanguage.h"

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
    std::string problem = CheckImage(image, {options.expectSize, options.hudRegion});
    if (!problem.empty()) {
        std::fprintf(stderr, "boxer: %s: %s\n", options.checkPngPath.c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s: ok (%dx%d)\n", options.checkPngPath.c_str(), image.width, image.height);
    return 0;
}

// The platform services every mode shares: data folder, language and the random seed.
void SetUpPlatform(const Options& options) {
    if (!options.dataDir.empty()) engine::SetDataFolderOverride(std::filesystem::absolute(options.dataDir));
    if (!options.language.empty()) engine::SetSystemLanguageOverride(options.language);
    engine::Platform::Reset();
    engine::Platform::Current().Rng().Seed(options.seed.value_or(1));
}

}  // namespace

uint64_t RunHeadless(engine::Scene& scene, const Options& options, const FrameDriver& perFrameDriver,
                     const bool* stop) {
    // Sound sources finish their clips on the same timeline as in a window, without a device.
    const SoundClipBank clips = SoundClipBank::Silent();
    AudioMixer mixer(clips);
    const double step = options.fixedStep;
    const auto samplesPerStep = static_cast<size_t>(step * kAudioSampleRate);
    uint64_t frame = 0;
    while (true) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && static_cast<double>(frame) * step >= *options.seconds - 1e-9) break;
        if ((stop && *stop) || stopSignal) break;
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
    return frame;
}

int Run(const Options& options, const SceneBuilder& buildScene, const FrameDriver& perFrameDriver) {
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::puts(VersionText());
        return 0;
    }
    if (!options.checkPngPath.empty()) return CheckPng(options);
    SetUpPlatform(options);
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
        engine::Scene scene;
        scene.Load([&](engine::Scene& s) {
            if (buildScene) buildScene(s);
        });
        RunHeadless(scene, options, perFrameDriver);
        return 0;
    }
    WindowApp window(options);
    std::string error;
    if (!window.Open(&error)) {
        std::fprintf(stderr,
                     "boxer: %s\n"
                     "Run it headless instead:  boxer --headless --seconds 60\n"
                     "or in a virtual screen:   xvfb-run -a -s '-screen 0 1280x720x24' boxer\n",
                     error.c_str());
        return 1;
    }
    return window.Run(buildScene, perFrameDriver);
}

}  // namespace app
