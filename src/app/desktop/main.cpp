// boxer: the game in a window, or headless for tests, the bot and benchmarks (see boxer --help).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "app/desktop/App.h"
#include "app/desktop/CommandLine.h"
#include "bot/AutoplayBot.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "scene/PlayScene.h"

int main(int argc, char** argv) {
    app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "boxer: %s\n", parsed.error.c_str());
        return 2;
    }
    app::Options& options = parsed.options;
    // Help, version and the screenshot check need no content.
    if (options.showHelp || options.showVersion || !options.checkPngPath.empty()) return app::Run(options, app::Game{});

    // A content file that breaks a rule stops the game before anything starts.
    // The real executable, wherever it was started from (PATH, a symbolic link): its data lies beside it.
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) executable = argc > 0 ? std::filesystem::absolute(argv[0], ec) : std::filesystem::path();
    const std::filesystem::path contentFile = FindContentFile(
        options.contentPath.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.contentPath),
        executable);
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
    // Routine lines (every load and save) only with --verbose; the bot's report is its run's output, so
    // under the bot only what went wrong is printed.
    engine::LogLevel shown = options.autoplay ? engine::LogLevel::Warning : engine::LogLevel::Info;
    if (options.verbosity > 0) shown = engine::LogLevel::Debug;
    if (options.verbosity < 0) shown = engine::LogLevel::Error;
    engine::Log::SetMinimumConsoleLevel(shown);
    if (options.autoplay) {
        AutoplayBot::Settings settings;
        settings.seed = options.seed.value_or(1);
        if (options.autoplayCasual) settings.style = AutoplayBot::Style::Casual;
        bot = std::make_unique<AutoplayBot>(settings);
        driver = [&bot](engine::Scene& scene) { bot->Drive(scene); };
    }

    if (!options.showWindow.empty()) {
        // --show: opens one window for a screenshot, once play has run long enough.
        driver = [inner = driver, &options, shown = false](engine::Scene& scene) mutable {
            if (inner) inner(scene);
            if (shown || scene.time.time < options.showAt || options.showWindow.starts_with("Settings")) return;
            shown = true;
            // NAME/BUTTON also presses the button of that name inside the window (a tab, say). Windows
            // built closed have not registered yet, so the search walks every object.
            const std::string& wanted = options.showWindow;
            const size_t slash = wanted.find('/');
            const std::string name = wanted.substr(0, slash);
            for (const auto& object : scene.Objects()) {
                auto* window = object->name == name ? object->GetComponent<engine::ModalWindow>() : nullptr;
                if (!window) continue;
                window->Open();
                if (slash == std::string::npos) return;
                const std::string buttonName = wanted.substr(slash + 1);
                for (const auto& other : scene.Objects())
                    if (other->name == buttonName && other->ActiveInHierarchy())
                        if (auto* button = other->GetComponent<engine::Button>()) return void(button->Click());
                engine::Log::Warning("--show: no button named " + buttonName);
                return;
            }
            engine::Log::Warning("--show: no window named " + wanted);
        };
    }

    // The one place that picks what is played.
    app::Game game;
    game.build = [&](engine::Scene& scene) { BuildPlayScene(scene, *content.data, sceneOptions); };
    game.reload = [&](engine::Scene& scene) { ReloadPlayScene(scene, *content.data, sceneOptions); };
    game.driver = driver;
    if (bot) game.screenshotWanted = [&bot](const engine::Scene& scene) { return bot->NextScreenshot(scene); };
    app::RunReport report;
    const int code = app::Run(options, game, &report);
    if (bot) {
        // The bot's report with the run's own members (frames, switches, the window's HUD check).
        std::string json = bot->ReportJson();
        json.insert(json.size() - 1, report.JsonMembers());
        std::printf("%s\n", json.c_str());
    }
    return code;
}
