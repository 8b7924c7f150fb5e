// boxer: the game in a window, or headless for tests, the bot and benchmarks (see boxer --help).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/AutoplayBot.h"
#include "content/ContentLoader.h"
#include "content/PlayScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/ModalWindow.h"

int main(int argc, char** argv) {
    app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "boxer: %s\n", parsed.error.c_str());
        return 2;
    }
    app::Options& options = parsed.options;
    // Help, version and the screenshot check need no content.
    if (options.showHelp || options.showVersion || !options.checkPngPath.empty()) return app::Run(options, {});

    // A content file that breaks a rule stops the game before anything starts.
    const std::filesystem::path contentFile = FindContentFile(
        options.contentPath.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.contentPath),
        argc > 0 ? argv[0] : "");
    options.contentPath = contentFile.string();
    const ContentLoadResult content = LoadContentFile(contentFile);
    if (!content.Ok()) {
        std::fprintf(stderr, "boxer: %s\n", content.error.c_str());
        return 2;
    }
    options.contentAds = content.data->ads;  // parsed once, with the rest
    PlaySceneOptions sceneOptions;
    sceneOptions.touch = options.touch;

    std::unique_ptr<AutoplayBot> bot;
    app::FrameDriver driver;
    if (options.autoplay) {
        // The bot's progress lines and final report are the output; the per-save log lines would drown them.
        engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Warning);
        AutoplayBot::Settings settings;
        settings.seed = options.seed.value_or(1);
        bot = std::make_unique<AutoplayBot>(settings);
        driver = [&bot](engine::Scene& scene) { bot->Drive(scene); };
    }

    if (!options.showWindow.empty()) {
        // --show: opens one window for a screenshot, once play has run long enough.
        driver = [inner = driver, &options, shown = false](engine::Scene& scene) mutable {
            if (inner) inner(scene);
            if (shown || scene.time.time < options.showAt) return;
            shown = true;
            for (engine::ModalWindow* window : scene.ModalWindows())
                if (window->gameObject().name == options.showWindow) return window->Open();
            engine::Log::Warning("--show: no window named " + options.showWindow);
        };
    }

    // The one place that picks what is played.
    const int code = app::Run(
        options, [&](engine::Scene& scene) { BuildPlayScene(scene, *content.data, sceneOptions); }, driver);
    if (bot) std::printf("%s\n", bot->ReportJson().c_str());
    return code;
}
