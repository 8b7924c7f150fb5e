#include "app/desktop/WindowApp.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <cstdio>
#include <vector>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"
#include "app/desktop/AudioOut.h"
#include "app/desktop/FontMatch.h"
#include "app/desktop/InputBridge.h"
#include "app/desktop/WindowIcon.h"
#include "app/hud/AdOverlayPainter.h"
#include "app/hud/FontSet.h"
#include "app/hud/FrontendPrefs.h"
#include "app/hud/HudPainter.h"
#include "app/hud/SettingsScreen.h"
#include "app/render/FrameStats.h"
#include "app/render/HudCache.h"
#include "app/render/Renderer.h"
#include "app/render/TextureCache.h"
#include "content/ContentLoader.h"
#include "core/GameLanguage.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/ConfigFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WallClock.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/ModalWindow.h"
#include "scene/components/HudShape.h"

namespace app {

namespace {

constexpr int kDefaultWidth = 1280;  // points
constexpr int kDefaultHeight = 720;
constexpr float kLongestFrame = 0.1f;  // seconds; a longer stall (a drag, a breakpoint) is not replayed

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

class WindowAppImpl {
public:
    explicit WindowAppImpl(const Options& o) : options(o), mixer(clips) {}
    ~WindowAppImpl() { Close(); }

    bool Connect(std::string* error);
    bool Open(std::string* error);
    int Run(const Game& game, RunReport* report);

private:
    bool CreateWindowAndContext(std::string* error);
    void LoadControllerMappings();
    bool InitImGui(std::string* error);
    void Close();

    void PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void TickGame(float dt);
    void ApplyCursor();
    void DrawFrame();
    void DrawOverlays();
    void PaceFrame(uint64_t frameStart);
    void SetFullscreen(bool on);
    void SetPaused(bool on);
    void SavePrefs();
    void LoadScene();
    void ReloadInLanguage();
    void LoadWhatIsPending();
    void ScheduleLanguageSwitch(double runSeconds);
    bool SaveShot(const std::string& name);
    void ApplyCaptions();
    void ApplyPrefsToGame();
    void ApplySettings(const SettingsScreenResult& result);
    bool StopReached(uint64_t framesDone, double secondsDone) const;

    Options options;
    FrontendPrefs prefs;
    std::filesystem::path prefsFile;
    SoundClipBank clips = SoundClipBank::Synthesize();
    AudioMixer mixer;
    AudioOut audio;
    FontSet fonts;
    HudPainter hud;
    // The screen HUD is painted into a list of its own and reaches the screen through its cached picture.
    std::unique_ptr<ImDrawList> hudList;
    HudCache hudCache;
    bool hudCacheReady = false;
    uint64_t textureDeletionsSeen = 0;
    TextureCache textures;  // the HUD's decoded pictures on the GPU
    AdOverlayPainter adOverlay;
    bool adCovering = false;  // a full-screen advert is up: the game is paused and muted
    InputBridge bridge;
    SettingsScreen settingsScreen;
    engine::Ref<HudShape> hudShape;  // found again after a scene reload
    StringTable strings;         // the content's captions, for the settings screen
    Game game;                   // kept to load the scene again (a new language, a reset)
    // Asked for during a frame, done between frames: the scene is never replaced while a frame paints it.
    bool languageReloadPending = false;
    bool resetPending = false;
    // --switch-lang: the next switch, and where the current one is (1: choose the language, 2: resume).
    size_t nextLanguageSwitch = 0;
    int languageSwitchStep = 0;
    int languageSwitches = 0;
    bool settingsShot = false;        // --shots: the settings screen of the first switch
    bool settingsShotTaken = false;
    int shotCount = 0;
    // The HUD check: frames whose painter drew nothing, and frames whose draw raised a GL error.
    uint64_t hudEmptyFrames = 0;
    uint64_t hudDrawErrors = 0;
    Renderer renderer;
    FrameTimeMeter meter;
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::SoundSource> uiClick;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imguiReady = false;
    bool rendererReady = false;
    bool running = true;
    bool paused = false;
    bool minimised = false;
    bool prefsDirty = false;
    bool relativeMouse = false;
    bool vsync = false;
    glm::vec2 points{kDefaultWidth, kDefaultHeight};
    // --bench-frames: where each frame's time went. The world and HUD parts are timed with the GPU
    // finished after each, which keeps the game's thread waiting on the rasteriser twice a frame as a
    // real frame does not; so only every kBenchSplitEvery-th frame is split, and those frames stay out
    // of the swap-to-swap figures.
    static constexpr uint64_t kBenchSplitEvery = 8;
    struct BenchSplit {
        std::vector<double> tickMs, worldMs, hudMs;
        bool thisFrame = false;
    } split;
    int pixelW = kDefaultWidth, pixelH = kDefaultHeight;
};

bool WindowAppImpl::Connect(std::string* error) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Only the kind of display the environment names: when an X display does not answer, trying the
    // other kind as well only adds that library's own complaint before the game's message.
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER") && set("DISPLAY") != set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "x11" : "wayland");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // With no display SDL falls back to a window nobody can see; only take that when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        *error = "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    return true;
}

// Pads SDL does not know by itself: the community's mapping list, from the config folder and from the
// file SDL_GAMECONTROLLERCONFIG_FILE names (SDL reads that one too; read again here so a bad file is
// reported once, and so the config folder's lines come second and win).
void WindowAppImpl::LoadControllerMappings() {
    std::vector<std::string> files;
    if (const char* named = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named) files.emplace_back(named);
    files.push_back((engine::ConfigFolder() / "gamecontrollerdb.txt").string());
    for (const std::string& file : files) {
        if (!engine::FileExists(file)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
        if (added < 0)
            engine::Log::Warning("Gamepad mappings in " + file + " not read: " + SDL_GetError());
        else
            engine::Log::Debug("Gamepad mappings: " + std::to_string(added) + " from " + file);
    }
}

bool WindowAppImpl::CreateWindowAndContext(std::string* error) {
    LoadControllerMappings();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No stencil: nothing draws with it, and with one a software rasteriser's depth test has to keep
    // the stencil bits of every pixel it writes.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (prefs.fullscreen && options.screenshotPath.empty() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // 4× multisampling first; a context that cannot have it still runs without.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow("Boxer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                  options.windowHeight, flags);
        if (window) context = SDL_GL_CreateContext(window);
        // A software rasteriser pays about half again per frame for sample buffers it cannot use
        // well; take the plain window there.
        if (context && samples > 0) {
            SDL_GL_MakeCurrent(window, context);
            if (Renderer::IsSoftwareRasterizer()) {
                engine::Log::Info("Software OpenGL: multisampling off");
                SDL_GL_DeleteContext(context);
                context = nullptr;
            }
        }
        if (context) break;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window || !context) {
        *error = std::string("cannot open a window with OpenGL 3.3: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SetWindowIcon(window);
    // --fast draws frames as quickly as they can be made.
    vsync = !options.fast && SDL_GL_SetSwapInterval(1) == 0;
    if (options.fast) SDL_GL_SetSwapInterval(0);
    if (!vsync && !options.fast) engine::Log::Info("No vsync on this display; frames are paced at 60 per second unless capped lower");
    return true;
}

bool WindowAppImpl::InitImGui(std::string* error) {
    FontPaths paths;
    if (!FindSystemFonts(&paths, error)) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the front-end keeps its own preferences
    io.LogFilename = nullptr;
    ApplyMenuStyle();
    if (!fonts.Load(paths, error)) return false;
    fonts.Build();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady = true;
    return true;
}

bool WindowAppImpl::Open(std::string* error) {
    std::string warning;
    prefsFile = engine::ConfigFile(FrontendPrefs::kFileName, &warning);
    if (!warning.empty()) engine::Log::Warning(warning);
    warning.clear();
    prefs = FrontendPrefs::Load(prefsFile, &warning);
    if (!warning.empty()) engine::Log::Warning(warning);
    bridge.bindings = prefs.controls;
    // A language picked in the settings holds until changed there; --lang wins for one run.
    if (options.language.empty() && !prefs.language.empty()) engine::SetSystemLanguageOverride(prefs.language);
    if (!options.contentPath.empty())
        if (ContentLoadResult loaded = LoadContentFile(options.contentPath); loaded.Ok())
            strings = loaded.data->strings;
    if (!CreateWindowAndContext(error) || !InitImGui(error)) return false;
    for (const auto& [key, entry] : strings.entries) {
        fonts.AddGlyphText(entry.en);
        fonts.AddGlyphText(entry.ru);
        fonts.AddGlyphText(entry.zh);
    }
    fonts.AddGlyphText("Русский English 中文");

    if (!renderer.Init(error)) {
        *error = "the renderer could not start: " + *error;
        return false;
    }
    rendererReady = true;
    hudList = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    std::string cacheError;
    hudCacheReady = hudCache.Init(&cacheError);
    if (!hudCacheReady) engine::Log::Warning("HUD drawn without its cached picture: " + cacheError);
    hud.textureFor = [this](const std::shared_ptr<const engine::Texture>& texture) {
        return reinterpret_cast<void*>(static_cast<intptr_t>(textures.Get(texture)));
    };
    audio.Open();
    mixer.masterVolume = prefs.volume;
    return true;
}

void WindowAppImpl::Close() {
    SavePrefs();
    audio.Close();
    scene.reset();
    if (context) textures.Clear();
    if (context) hudCache.Destroy();
    hudList.reset();
    if (rendererReady) renderer.Shutdown();
    rendererReady = false;
    if (imguiReady) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imguiReady = false;
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
}

void WindowAppImpl::SavePrefs() {
    if (!prefsDirty) return;
    prefsDirty = false;
    if (auto saved = prefs.Save(prefsFile); !saved)
        engine::Log::Warning("Front-end preferences not saved: " + saved.error);
}

void WindowAppImpl::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    prefs.fullscreen = on;
    prefsDirty = true;
}

void WindowAppImpl::SetPaused(bool on) {
    paused = on;
    if (on) engine::SaveWriter::Instance().Flush();  // a paused game may be closed from outside
    if (!on) settingsScreen.Close();
    bridge.ReleaseAll(scene->input);
    if (!on) SavePrefs();
}

void WindowAppImpl::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            engine::SaveWriter::Instance().Flush();  // a minimised game may never come back
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            bridge.ReleaseAll(scene->input);
            engine::SaveWriter::Instance().Flush();
            break;
        case SDL_WINDOWEVENT_CLOSE: running = false; break;
        default: break;
    }
}

void WindowAppImpl::PollEvents() {
    bridge.BeginFrame(scene->input);
    const float pixelsPerPoint = points.x > 0 ? static_cast<float>(pixelW) / points.x : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
        if (e.type == SDL_AUDIODEVICEADDED || e.type == SDL_AUDIODEVICEREMOVED) audio.HandleDeviceEvent(e.adevice);
        // The settings asked for a new key or button: the next press is it (Esc cancels, Backspace clears).
        if (paused && settingsScreen.Capturing()) {
            std::optional<std::optional<std::string>> pressed;
            if (e.type == SDL_KEYDOWN && !e.key.repeat && !settingsScreen.CapturingPad()) {
                const SDL_Scancode code = e.key.keysym.scancode;
                pressed = code == SDL_SCANCODE_ESCAPE      ? std::nullopt
                          : code == SDL_SCANCODE_BACKSPACE ? std::optional<std::string>("")
                                                           : std::optional<std::string>(KeyName(code));
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                pressed = std::optional<std::string>();
            } else if (e.type == SDL_CONTROLLERBUTTONDOWN && settingsScreen.CapturingPad()) {
                pressed = std::optional<std::string>(PadButtonName(e.cbutton.button));
            }
            if (pressed) {
                if (settingsScreen.Capture(*pressed, prefs)) {
                    prefsDirty = true;
                    bridge.bindings = prefs.controls;
                }
                continue;
            }
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            std::optional<Action> action = bridge.KeyAction(e.key.keysym.scancode);
            // Esc given to no action still reaches the settings, so no choice of keys locks the player out.
            if (!action && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) action = Action::Close;
            // Close shuts the newest open window first; with none open it is the pause menu.
            if (action == Action::Close && (paused || !engine::ModalWindow::CloseTop(*scene))) SetPaused(!paused);
            if (action == Action::Settings) SetPaused(!paused);
            if (action == Action::Fullscreen) SetFullscreen(!prefs.fullscreen);
        }
        if (!paused && !adCovering) bridge.HandleEvent(e, scene->input, hud.ScreenLayout(), points, pixelsPerPoint);
    }
    if (bridge.ControllerMenuPressed()) SetPaused(!paused);
    if (bridge.ControllerBackPressed() && !paused) engine::ModalWindow::CloseTop(*scene);
    bridge.touchMode = prefs.touchControls || options.touch || bridge.usedTouch;
    // The HUD makes room for the touch controls whenever they show, however they were switched on.
    if (!hudShape) hudShape.Reset(scene->FindFirstObjectOfType<HudShape>());
    if (hudShape) hudShape->touch = bridge.touchMode;
}

void WindowAppImpl::ApplyCursor() {
    // The advert's close button needs a free, visible pointer.
    const bool wantRelative = !paused && !adCovering && scene->input.cursorLocked;
    if (wantRelative != relativeMouse) {
        SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE);
        relativeMouse = wantRelative;
    }
    SDL_ShowCursor(paused || adCovering || (scene->input.cursorVisible && !wantRelative) ? SDL_ENABLE : SDL_DISABLE);
}

void WindowAppImpl::TickGame(float dt) {
    bridge.Touch().Layout(points, prefs.uiScale);
    bridge.EndFrame(scene->input);
    if (game.driver) game.driver(*scene);
    scene->Tick(dt);
}

void WindowAppImpl::DrawOverlays() {
    ImDrawList& fg = *ImGui::GetForegroundDrawList();
    if (bridge.touchMode && !paused) PaintTouchControls(fg, bridge.Touch(), fonts);
    if (prefs.showFrameTime) {
        char text[64];
        const double ms = meter.AverageMs();
        std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", ms, ms > 0 ? 1000.0 / ms : 0.0);
        ScreenRect box{{points.x * 0.5f - 150.0f, 6.0f}, {points.x * 0.5f + 150.0f, 30.0f}};
        DrawTextBlock(fg, fonts.Bold(18.0f), 18.0f, box, text, 1, 0, glm::vec4(1.0f), true);
    }
    adOverlay.Paint(fg, fonts, points, prefs.uiScale);
    if (!paused) return;
    const std::string language = CaptionLanguage();
    SettingsScreenResult menu = settingsScreen.Draw(prefs, strings, language, points, fonts.Bold(40.0f));
    // A scheduled switch chooses the other language as its button would, then resumes a frame later.
    if (languageSwitchStep == 1) {
        menu |= SettingsScreen::ChooseLanguage(prefs, language == "ru" ? "en" : "ru", language);
        languageSwitchStep = 2;
    } else if (languageSwitchStep == 2) {
        menu.resume = true;
        languageSwitchStep = 0;
        settingsShot = !settingsShotTaken;  // its second frame: a new window shows from its second
    }
    ApplySettings(menu);
}

void WindowAppImpl::ApplySettings(const SettingsScreenResult& menu) {
    if (menu.changed) {
        prefsDirty = true;
        bridge.bindings = prefs.controls;
        mixer.masterVolume = prefs.volume;
        const bool isFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (isFullscreen != prefs.fullscreen) SetFullscreen(prefs.fullscreen);
        ApplyPrefsToGame();
    }
    if (menu.languageChanged) {
        engine::SetSystemLanguageOverride(prefs.language);
        SavePrefs();
        languageReloadPending = true;  // every caption is chosen when the scene is built
    }
    if (menu.resetProgress) {
        engine::Log::Info("Settings: progress reset");
        resetPending = true;
        SetPaused(false);
    }
    if (menu.resume) SetPaused(false);
    if (menu.quit) running = false;
}

// The settings that the game's components read: camera turn, shake and hit pause.
void WindowAppImpl::ApplyPrefsToGame() { app::ApplyPrefsToGame(prefs, *scene); }

void WindowAppImpl::DrawFrame() {
    // New characters in the game's texts join the atlas before the frame that shows them.
    fonts.AddSceneText(*scene);
    if (fonts.NeedsRebuild()) {
        fonts.Build();
        // Only the font texture is made again. Remaking all the device objects gives new vertex and
        // index buffers that the backend still believes hold its largest earlier upload: it never
        // allocates them, every later upload fails, and the HUD stays blank.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        hudCache.Invalidate();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const bool bench = split.thisFrame;
    uint64_t t0 = SDL_GetPerformanceCounter();
    Renderer::SetViewport(pixelW, pixelH);
    renderer.Render(*scene, pixelW, pixelH);
    if (bench) {
        Renderer::Finish();
        const uint64_t t1 = SDL_GetPerformanceCounter();
        split.worldMs.push_back(Seconds(t1 - t0) * 1000.0);
        t0 = t1;
    }
    textures.Collect();
    // A freed texture's name may come back holding another picture (the cache knows names only).
    if (textures.Deletions() != textureDeletionsSeen) hudCache.Invalidate();
    textureDeletionsSeen = textures.Deletions();
    // The HUD check: the painter must have drawn something, and the HUD's draws must raise no GL error
    // (the world's errors before them are not the HUD's).
    Renderer::ClearErrors();
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    bool hudDrawn = false;
    if (hudCacheReady) {
        hudList->_ResetForNewFrame();
        hudList->PushTextureID(ImGui::GetIO().Fonts->TexID);
        hudList->PushClipRectFullScreen();
        hud.Paint(*scene, background, *hudList, fonts, renderer.LastCamera(), points, prefs.uiScale);
        hudDrawn = hudList->VtxBuffer.Size > 0;
        hudCache.Update(*hudList, {pixelW, pixelH}, points.x > 0 ? static_cast<float>(pixelW) / points.x : 1.0f);
        hudCache.Compose(background);
    } else {
        const int verticesBefore = background.VtxBuffer.Size;
        hud.Paint(*scene, background, fonts, renderer.LastCamera(), points, prefs.uiScale);
        hudDrawn = background.VtxBuffer.Size > verticesBefore;
    }
    DrawOverlays();
    ImGui::Render();
    Renderer::SetViewport(pixelW, pixelH);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (Renderer::HadError()) {
        ++hudDrawErrors;
        hudDrawn = false;
    }
    if (!hudDrawn) ++hudEmptyFrames;
    if (bench) {
        Renderer::Finish();
        split.hudMs.push_back(Seconds(SDL_GetPerformanceCounter() - t0) * 1000.0);
    }
}

void WindowAppImpl::PaceFrame(uint64_t frameStart) {
    if ((prefs.frameCap == FrameCap::Display && vsync) || options.benchFrames > 0 || options.fast) return;
    // Without vsync "display" has no rate to follow: 60 keeps a laptop from spinning its fans.
    const double target = prefs.frameCap == FrameCap::Fps30 ? 1.0 / 30.0 : 1.0 / 60.0;
    // Sleep most of the wait, then spin the last millisecond: SDL_Delay is coarse.
    while (true) {
        const double left = target - Seconds(SDL_GetPerformanceCounter() - frameStart);
        if (left <= 0.0) break;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

bool WindowAppImpl::StopReached(uint64_t framesDone, double secondsDone) const {
    if (options.benchFrames > 0) return framesDone >= options.benchFrames;
    if (options.frames && framesDone >= *options.frames) return true;
    return options.seconds && secondsDone >= *options.seconds;
}

// The front-end's own captions in the game's language (again after a language switch).
void WindowAppImpl::ApplyCaptions() { adOverlay.captions.Read(strings, CaptionLanguage()); }

void WindowAppImpl::LoadScene() {
    ApplyCaptions();
    if (scene) bridge.ReleaseAll(scene->input);
    hud.Forget();  // its layout points into the scene that goes
    scene.reset();  // the old scene's managers are gone before the new ones register
    scene = std::make_unique<engine::Scene>();
    scene->Load([&](engine::Scene& s) {
        if (game.build) game.build(s);
        // The click of UI buttons is a sound source of the scene, so the game's sound switch mutes it too.
        engine::GameObject& clickObject = s.CreateObject("UiClickSound");
        clickObject.dontDestroyOnLoad = true;
        auto& source = clickObject.AddComponent<engine::SoundSource>();
        source.clip = "ui_click";
        source.volume = 0.6f;
        uiClick.Reset(&source);
    });
    ApplyPrefsToGame();
}

// The scene in the new language, in place when the game can carry its play over.
void WindowAppImpl::ReloadInLanguage() {
    if (!game.reload) return LoadScene();
    ApplyCaptions();
    bridge.ReleaseAll(scene->input);
    hud.Forget();
    game.reload(*scene);
    ApplyPrefsToGame();
}

// Between frames: the reset or the language switch asked for during the last one.
void WindowAppImpl::LoadWhatIsPending() {
    if (resetPending) {
        resetPending = languageReloadPending = false;
        NimboGame::ResetSaveProgress();
        engine::Platform::Current().Settings().DeleteAll();
        LoadScene();
        return;
    }
    if (!languageReloadPending) return;
    languageReloadPending = false;
    ReloadInLanguage();
    ++languageSwitches;
}

// --switch-lang: at its time the settings screen opens; DrawOverlays makes the choice and resumes.
void WindowAppImpl::ScheduleLanguageSwitch(double runSeconds) {
    if (languageSwitchStep != 0 || nextLanguageSwitch >= options.switchLanguageAt.size()) return;
    if (runSeconds < options.switchLanguageAt[nextLanguageSwitch] - 1e-9) return;
    ++nextLanguageSwitch;
    languageSwitchStep = 1;
    if (!paused) SetPaused(true);
}

bool WindowAppImpl::SaveShot(const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d-", ++shotCount);
    const std::filesystem::path file = std::filesystem::path(options.shotsDir) / (prefix + name + ".png");
    std::string error;
    if (renderer.SaveScreenshot(file.string(), pixelW, pixelH, &error)) return true;
    std::fprintf(stderr, "boxer: screenshot not written: %s\n", error.c_str());
    return false;
}

int WindowAppImpl::Run(const Game& runGame, RunReport* report) {
    game = runGame;
    if (!options.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
    }
    LoadScene();
    bridge.onUiClick = [this](engine::Button&) {
        if (auto* source = uiClick.Get()) source->Play();
    };
    std::vector<double> benchMs, limitMs;

    double firstFrameMs = 0.0;
    uint64_t frames = 0;
    double played = 0.0;  // wall time, pauses included (--fast: a step a frame)
    uint64_t last = SDL_GetPerformanceCounter();
    uint64_t lastSwap = last;
    const std::clock_t cpuStart = std::clock();
    std::clock_t limitCpu = 0;  // of the limit probe's frames, kept apart from the game's
    bool wasMinimised = false;
    bool settingsShown = false;
    // --fast: a step a frame, for play and for the wall clock (the wheel's free spin), as headless.
    const double step = options.fixedStep;
    const auto samplesPerStep = static_cast<size_t>(step * kAudioSampleRate);
    const auto clockStart = engine::WallClock::Now();
    const auto clockStep = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(step));
    const auto runSeconds = [&] { return options.fast ? static_cast<double>(frames) * step : played; };
    while (running && !StopReached(frames, runSeconds())) {
        if (options.fast) engine::WallClock::SetForTesting(clockStart + clockStep * static_cast<int64_t>(frames));
        LoadWhatIsPending();
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        PollEvents();
        if (minimised) {
            // The game's clocks stand still while nobody can see it.
            wasMinimised = true;
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (wasMinimised) last = frameStart;
        wasMinimised = false;
        const float dt = options.fast ? static_cast<float>(step)
                                      : std::min(static_cast<float>(Seconds(frameStart - last)), kLongestFrame);
        last = frameStart;
        SDL_GetWindowSize(window, &pixelW, &pixelH);
        points = {static_cast<float>(pixelW), static_cast<float>(pixelH)};
        SDL_GL_GetDrawableSize(window, &pixelW, &pixelH);
        // --show Settings@S: the settings screen, for screenshots; --switch-lang opens it to choose.
        if (!settingsShown && options.showWindow == "Settings" && runSeconds() >= options.showAt) {
            settingsShown = true;
            SetPaused(true);
        }
        ScheduleLanguageSwitch(runSeconds());
        if (!paused) {
            const bool covering = AdvanceHouseAds(dt);
            if (covering && !adCovering) bridge.ReleaseAll(scene->input);
            adCovering = covering;
        }
        // --show Settings[/SECTION]@S: the settings screen, for screenshots.
        if (!settingsShown && options.showWindow.starts_with("Settings") && played >= options.showAt) {
            settingsShown = true;
            SetPaused(true);
            // Settings/Controls: with that section open.
            if (options.showWindow.starts_with("Settings/")) settingsScreen.OpenSection(options.showWindow.substr(9));
        }
        const bool ticks = !paused && !adCovering;
        if (ticks) {
            const uint64_t tickStart = SDL_GetPerformanceCounter();
            TickGame(dt);
            if (options.benchFrames > 0)
                split.tickMs.push_back(Seconds(SDL_GetPerformanceCounter() - tickStart) * 1000.0);
        }
        played += dt;
        ApplyCursor();
        if (!adCovering) {
            mixer.Sync(*scene);
            // Ahead of real time there is nothing to hear: the sources keep the headless timeline.
            if (options.fast) mixer.Advance(samplesPerStep);
            else audio.Feed(mixer, dt);
        }
        // Every kBenchSplitEvery-th frame, and the last one if a short run had none.
        split.thisFrame = options.benchFrames > 0 &&
                          (frames % kBenchSplitEvery == kBenchSplitEvery - 1 ||
                           (frames + 1 == options.benchFrames && split.worldMs.empty()));
        DrawFrame();
        ++frames;
        // --shots: the settings screen of the first switch, and the bot's events (not over an advert
        // that began this frame).
        if (!options.shotsDir.empty() && settingsShot) {
            settingsShot = false;
            settingsShotTaken = SaveShot("open-Settings");
        }
        if (!options.shotsDir.empty() && ticks && !HouseAdCovering() && game.screenshotWanted)
            if (const std::string name = game.screenshotWanted(*scene); !name.empty()) SaveShot(name);
        const bool lastFrame = StopReached(frames, runSeconds());
        if (lastFrame && !options.screenshotPath.empty()) {
            std::string error;
            if (!renderer.SaveScreenshot(options.screenshotPath, pixelW, pixelH, &error)) {
                std::fprintf(stderr, "boxer: screenshot not written: %s\n", error.c_str());
                return 1;
            }
        }
        SDL_GL_SwapWindow(window);
        if (options.benchFrames > 0) {
            // Swap to swap: what the player waits for, the swap's own copy included.
            const uint64_t swapped = SDL_GetPerformanceCounter();
            const double ms = Seconds(swapped - lastSwap) * 1000.0;
            if (frames == 1) firstFrameMs = ms;
            else if (!split.thisFrame) benchMs.push_back(ms);
            lastSwap = swapped;
            // Each game frame is followed by one frame of the limit probe, so both see the same load of
            // a shared machine; the game's clock leaves the probe's time out.
            const std::clock_t probeCpu = std::clock();
            renderer.DrawLimitProbe(pixelW, pixelH);
            SDL_GL_SwapWindow(window);
            lastSwap = SDL_GetPerformanceCounter();
            limitCpu += std::clock() - probeCpu;
            if (frames > 1) limitMs.push_back(Seconds(lastSwap - swapped) * 1000.0);
            last += lastSwap - swapped;
        }
        meter.Add(Seconds(SDL_GetPerformanceCounter() - frameStart) * 1000.0);
        PaceFrame(frameStart);
    }
    if (options.fast) engine::WallClock::SetForTesting(std::nullopt);
    if (report) {
        report->window = true;
        report->frames = frames;
        report->languageSwitches = languageSwitches;
        report->language = GameLanguage();
        report->hudEmptyFrames = hudEmptyFrames;
        report->hudDrawErrors = hudDrawErrors;
    }
    if (options.benchFrames > 0) {
        const FrameTimeSummary game = Summarise(benchMs), limit = Summarise(limitMs);
        std::string line = SummaryJson(game, firstFrameMs);
        char parts[400];
        // Processor time of all the process's threads (the rasteriser's too) per frame: steadier than the
        // wall clock on a shared machine; the probe's own is given apart.
        const auto perFrameMs = [&](std::clock_t cpu) {
            return 1000.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC / static_cast<double>(std::max<uint64_t>(frames, 1));
        };
        const double cpuMs = perFrameMs(std::clock() - cpuStart - limitCpu);
        const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 0.0; };
        std::snprintf(parts, sizeof parts,
                      ",\"tick_median_ms\":%.3f,\"world_median_ms\":%.3f,\"hud_median_ms\":%.3f,\"cpu_ms_per_frame\":%.3f,"
                      "\"limit_median_ms\":%.3f,\"limit_p99_ms\":%.3f,\"limit_cpu_ms_per_frame\":%.3f,\"median_ratio\":%.3f,\"p99_ratio\":%.3f}",
                      Summarise(split.tickMs).medianMs, Summarise(split.worldMs).medianMs,
                      Summarise(split.hudMs).medianMs, cpuMs, limit.medianMs, limit.p99Ms, perFrameMs(limitCpu),
                      ratio(game.medianMs, limit.medianMs), ratio(game.p99Ms, limit.p99Ms));
        line.pop_back();
        std::printf("%s%s\n", line.c_str(), parts);
    }
    return 0;
}

WindowApp::WindowApp(const Options& options) : impl(std::make_unique<WindowAppImpl>(options)) {}
WindowApp::~WindowApp() = default;
bool WindowApp::Connect(std::string* error) { return impl->Connect(error); }
bool WindowApp::Open(std::string* error) { return impl->Open(error); }
int WindowApp::Run(const Game& game, RunReport* report) { return impl->Run(game, report); }

}  // namespace app
