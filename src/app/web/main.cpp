// boxer in a page: reads the address's parameters, brings the stored data folder in from IndexedDB,
// then runs the game on the browser's animation frames (see WebApp.h, UrlParams.h).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "app/hud/AdOverlayPainter.h"
#include "app/web/UrlParams.h"
#include "app/web/WebApp.h"
#include "app/web/WebStorage.h"
#include "bot/AutoplayBot.h"
#include "content/ContentLoader.h"
#include "engine/Scene.h"
#include "engine/net/PictureDownload.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/SystemLanguage.h"
#include "scene/PlayScene.h"

namespace {

constexpr const char* kContentFile = "/data/content.json";  // packed with the page

EM_JS(char*, boxer_page_query, (), { return stringToNewUTF8(location.search || ""); });

EM_JS(char*, boxer_browser_language, (), { return stringToNewUTF8((navigator.language || "").slice(0, 2)); });

EM_JS(void, boxer_show_failure, (const char* text), {
    const message = UTF8ToString(text);
    const box = document.getElementById("failure");
    if (box) { box.textContent = message; box.hidden = false; }
});

struct Game {
    app::WebOptions options;
    ContentLoadResult content;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<app::WebApp> window;
    std::map<int, std::unique_ptr<engine::PictureDownload>> pictures;  // boxer_check_picture's
};

Game& TheGame() {
    static Game* game = new Game;  // lives as long as the page
    return *game;
}

void Fail(const std::string& text) {
    std::fprintf(stderr, "boxer: %s\n", text.c_str());
    boxer_show_failure(text.c_str());
}

// ?data=fresh: what the browser kept is set aside for this page's run, as a new player would start.
void ClearDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

void StartGame() {
    Game& game = TheGame();
    const app::WebOptions& options = game.options;
    const std::filesystem::path folder = app::kWebDataFolder;
    if (options.freshData) ClearDataFolder(folder);
    engine::SetDataFolderOverride(folder);
    // The browser's language, unless the address or the saved settings say otherwise.
    if (!options.language.empty()) {
        engine::SetSystemLanguageOverride(options.language);
    } else {
        char* browser = boxer_browser_language();
        engine::SetSystemLanguageOverride(std::string(browser));
        std::free(browser);
    }
    engine::Platform::Reset();
    engine::Platform::Current().Rng().Seed(options.seed.value_or(1));
    engine::SaveHealth::CheckFolderWritable(folder);
    engine::RemoveStaleTemporaries(folder / "frontend.json");
    // No thread to spare: saves are written between frames by the same two-second rule.
    engine::SaveWriter::Instance().StartOnFrameThread();

    std::string error;
    if (!app::InstallHouseAds({std::nullopt, std::nullopt, std::nullopt, options.autoplay, game.content.data->ads},
                              std::filesystem::path(), &error))
        return Fail(error);
    app::WebApp::FrameDriver driver;
    if (options.autoplay) {
        AutoplayBot::Settings settings;
        settings.seed = options.seed.value_or(1);
        if (options.autoplayCasual) settings.style = AutoplayBot::Style::Casual;
        game.bot = std::make_unique<AutoplayBot>(settings);
        driver = [](engine::Scene& scene) { TheGame().bot->Drive(scene); };
    }
    game.window = std::make_unique<app::WebApp>(options, kContentFile);
    if (!game.window->Open(&error)) return Fail(error);
    game.window->Start([](engine::Scene& scene) { BuildPlayScene(scene, *TheGame().content.data, PlaySceneOptions{}); },
                       [](engine::Scene& scene) { ReloadPlayScene(scene, *TheGame().content.data, PlaySceneOptions{}); },
                       driver, [] {
                           // The bot's one line, as the desktop prints it when its run ends.
                           if (TheGame().bot) std::printf("%s\n", TheGame().bot->ReportJson().c_str());
                           std::fflush(stdout);
                       });
}

}  // namespace

// For the page and its test.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* boxer_state() {
    static std::string state;
    state = TheGame().window ? TheGame().window->StateJson() : std::string("{}");
    return state.c_str();
}
EMSCRIPTEN_KEEPALIVE void boxer_set_language(const char* language) {
    if (TheGame().window) TheGame().window->SwitchLanguage(language ? language : "");
}
// A picture fetched the way the leaderboard fetches its players' pictures: the id to ask about.
EMSCRIPTEN_KEEPALIVE int boxer_check_picture(const char* url) {
    static int next = 0;
    TheGame().pictures[++next] = std::make_unique<engine::PictureDownload>(url ? url : "");
    return next;
}
// "" while it runs, then "ok WIDTHxHEIGHT" or "error: TEXT" (the download is then let go).
EMSCRIPTEN_KEEPALIVE const char* boxer_picture_result(int id) {
    static std::string answer;
    auto& pictures = TheGame().pictures;
    auto it = pictures.find(id);
    if (it == pictures.end()) return "error: no such download";
    if (!it->second->IsDone()) return "";
    const engine::PictureResult& r = it->second->Result();
    answer = r.texture ? "ok " + std::to_string(r.texture->width) + "x" + std::to_string(r.texture->height)
                       : "error: " + r.errorText;
    pictures.erase(it);
    return answer.c_str();
}
}

int main() {
    Game& game = TheGame();
    char* query = boxer_page_query();
    game.options = app::ParseUrlParams(query);
    std::free(query);
    engine::LogLevel shown = game.options.autoplay ? engine::LogLevel::Warning : engine::LogLevel::Info;
    engine::Log::SetMinimumConsoleLevel(shown);
    for (const std::string& problem : game.options.problems) engine::Log::Warning("Address parameter ignored: " + problem);
    game.content = LoadContentFile(kContentFile);
    if (!game.content.Ok()) {
        Fail(game.content.error);
        return 0;
    }
    app::MountStorage(StartGame, [] {
        Fail("The game is already open in another tab of this browser. Close it there to play here.");
    });
    return 0;  // the page goes on: the runtime stays alive for the frames
}
