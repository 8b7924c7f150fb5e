#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"
#include "app/hud/AdOverlayPainter.h"
#include "app/hud/FontSet.h"
#include "app/hud/FrontendPrefs.h"
#include "app/hud/HudPainter.h"
#include "app/hud/SettingsScreen.h"
#include "app/render/FrameStats.h"
#include "app/render/Renderer.h"
#include "app/render/TextureCache.h"
#include "app/web/WebAudioOut.h"
#include "app/web/WebInput.h"
#include "app/web/WebStorage.h"
#include "content/ContentLoader.h"
#include "core/GameLanguage.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/ModalWindow.h"
#include "scene/components/HudShape.h"

// The page side (C functions, so outside any namespace).

EM_JS(int, boxer_software_gpu, (), {
    // Asked of a spare canvas, before the game's own context is made (a canvas keeps the first context's
    // settings for good). The page's renderer name is masked; the unmasked one tells software from a GPU.
    if (Module.boxerSoftwareGpu === undefined) {
        const gl = document.createElement("canvas").getContext("webgl2");
        const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
        Module.boxerSoftwareGpu = /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
        const lose = gl && gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
    }
    return Module.boxerSoftwareGpu;
});

EM_JS(void, boxer_first_frame, (double ms), {
    console.log("boxer: first frame after " + Math.round(performance.now()) + " ms (" + ms.toFixed(0) + " ms in the game)");
    if (Module.onBoxerFirstFrame) Module.onBoxerFirstFrame();
});

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr float kLongestFrame = 0.1f;  // seconds; a longer gap (a hidden tab, a stall) is not replayed
constexpr const char* kFontFolder = "/fonts";

}  // namespace

class WebAppImpl {
public:
    WebAppImpl(const WebOptions& o, std::string content) : options(o), contentFile(std::move(content)), mixer(clips) {}

    bool Open(std::string* error);
    void Start(const WebApp::SceneBuilder& build, const WebApp::SceneBuilder& reload, const WebApp::FrameDriver& drive,
               const WebApp::Finished& done);
    void SwitchLanguage(const std::string& language);
    void LoadWhatIsPending();
    std::string StateJson() const;

private:
    static void FrameThunk(void* self) { static_cast<WebAppImpl*>(self)->Frame(); }
    void InstallCallbacks();
    void Frame();
    void SizeCanvas();
    void FeedImGui(float dt);
    void DrawFrame();
    void DrawOverlays();
    void LoadScene();
    void ApplyCaptions();
    void ApplyPrefsToGame();
    void ApplySettings(const SettingsScreenResult& menu);
    void SetPaused(bool on);
    void SetHidden(bool hidden);
    void SavePrefs();
    void ReadPads();
    float PixelsPerPoint() const { return points.x > 0 ? static_cast<float>(pixelW) / points.x : 1.0f; }

    // The browser's callbacks, all on this one thread between frames.
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static const char* OnLeave(int type, const void* reserved, void* self);

    WebOptions options;
    std::string contentFile;
    FrontendPrefs prefs;
    std::filesystem::path prefsFile;
    SoundClipBank clips = SoundClipBank::Synthesize();
    AudioMixer mixer;
    WebAudioOut audio;
    FontSet fonts;
    HudPainter hud;
    TextureCache textures;
    AdOverlayPainter adOverlay;
    bool adCovering = false;
    WebInput input;
    SettingsScreen settingsScreen;
    StringTable strings;
    WebApp::SceneBuilder sceneBuilder;
    WebApp::SceneBuilder sceneReloader;  // the play scene again in place, play carried over (a new language)
    // Asked for during a frame or from the page, done between frames: the scene is never replaced while a
    // frame paints it or while the HUD's layout, which the page's input events read, points into it.
    bool languageReloadPending = false;
    bool resetPending = false;
    WebApp::FrameDriver driver;
    WebApp::Finished finished;
    Renderer renderer;
    FrameTimeMeter meter;
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::SoundSource> uiClick;
    engine::Ref<HudShape> hudShape;  // found again after a scene reload
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;

    bool paused = false;
    bool hidden = false;
    bool prefsDirty = false;
    bool done = false;
    bool fullscreenNow = false;
    glm::vec2 points{1280.0f, 720.0f};
    int pixelW = 1280, pixelH = 720;
    double lastFrameMs = 0.0;
    double startMs = 0.0;
    double played = 0.0;
    uint64_t frames = 0;
    // ImGui's mouse, fed from the same events as the game's.
    glm::vec2 imguiMouse{-1.0f};
    bool imguiButtons[3] = {};
    float imguiWheel = 0.0f;
};

bool WebAppImpl::Open(std::string* error) {
    startMs = emscripten_get_now();
    prefsFile = engine::DataFolder() / FrontendPrefs::kFileName;
    std::string warning;
    prefs = FrontendPrefs::Load(prefsFile, &warning);
    if (!warning.empty()) engine::Log::Warning(warning);
    if (options.language.empty() && !prefs.language.empty()) engine::SetSystemLanguageOverride(prefs.language);
    if (ContentLoadResult loaded = LoadContentFile(contentFile); loaded.Ok()) strings = loaded.data->strings;

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_TRUE;  // the blob shadows keep their light in the target's alpha (reset to 1 after)
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // A GPU gets multisampling, as the desktop window does; a software rasteriser does not.
    const bool software = boxer_software_gpu() != 0;
    attrs.antialias = software ? EM_FALSE : EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        *error = "this browser gives the page no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context);

    FontPaths paths;
    if (!FindFonts({kFontFolder}, &paths, error)) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "boxer-web";
    ApplyMenuStyle();
    if (!fonts.Load(paths, error)) return false;
    for (const auto& [key, entry] : strings.entries) {
        fonts.AddGlyphText(entry.en);
        fonts.AddGlyphText(entry.ru);
    }
    fonts.AddGlyphText("Русский English");
    fonts.Build();
    ImGui_ImplOpenGL3_Init("#version 300 es");

    const ShadowMode shadows = software ? ShadowMode::Blob : ShadowMode::Auto;
    if (!renderer.Init(error, shadows)) {
        *error = "the renderer could not start: " + *error;
        return false;
    }
    hud.textureFor = [this](const std::shared_ptr<const engine::Texture>& texture) {
        return reinterpret_cast<void*>(static_cast<intptr_t>(textures.Get(texture)));
    };
    audio.Open();
    mixer.masterVolume = prefs.volume;
    InstallCallbacks();
    return true;
}

void WebAppImpl::InstallCallbacks() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(win, this, EM_TRUE, &OnKey);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(win, this, EM_TRUE, &OnMouse);  // a release outside the canvas still counts
    emscripten_set_mousemove_callback(win, this, EM_TRUE, &OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &OnWheel);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
    emscripten_set_blur_callback(win, this, EM_TRUE, &OnBlur);
    emscripten_set_beforeunload_callback(this, &OnLeave);
}

EM_BOOL WebAppImpl::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string_view code = e->code;
    if (down && !e->repeat && code == "Escape" && app.scene) {
        // Esc closes the newest open window first; with none open it is the pause menu.
        if (app.paused || !engine::ModalWindow::CloseTop(*app.scene)) app.SetPaused(!app.paused);
    }
    if (!app.paused && !app.adCovering) app.input.OnKey(code, down);
    // Keys the game uses stay in the game (Space would scroll, Tab would leave the canvas); others
    // (the browser's own shortcuts) go on.
    return KeyFromCode(code).has_value() && code != "F11";
}

EM_BOOL WebAppImpl::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    if (!app.scene) return EM_FALSE;
    // Window-wide events carry page coordinates; the canvas fills the page, so they are the canvas's too.
    const glm::vec2 p{static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    app.imguiMouse = p;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!app.paused && !app.adCovering)
            app.input.OnMouseMove(p, {static_cast<float>(e->movementX), static_cast<float>(e->movementY)},
                                  app.scene->input, app.PixelsPerPoint());
        return EM_FALSE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (e->button < 3) app.imguiButtons[e->button == 1 ? 2 : e->button == 2 ? 1 : 0] = down;
    if (!app.paused && !app.adCovering)
        app.input.OnMouseButton(p, static_cast<uint8_t>(e->button), down, app.scene->input, app.hud.ScreenLayout(),
                                app.PixelsPerPoint());
    return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebAppImpl::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    // Pixels (about 100 a notch), lines (3 a notch) or pages; up is a positive notch as on the desktop.
    const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    const auto notches = static_cast<float>(-e->deltaY / perNotch);
    app.imguiWheel += notches;
    if (!app.paused && !app.adCovering) app.input.OnWheel(notches);
    return EM_TRUE;
}

EM_BOOL WebAppImpl::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    if (!app.scene) return EM_FALSE;
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1 : 2;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const glm::vec2 p{static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
        // The settings screen is worked by the first finger as a mouse.
        app.imguiMouse = p;
        if (phase != 1) app.imguiButtons[0] = phase == 0;
        if (!app.paused && !app.adCovering)
            app.input.OnFinger(t.identifier, p, phase, app.scene->input, app.hud.ScreenLayout());
    }
    return EM_TRUE;  // no emulated mouse events and no page scrolling
}

EM_BOOL WebAppImpl::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebAppImpl*>(self)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL WebAppImpl::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    if (app.scene) app.input.ReleaseAll(app.scene->input);
    engine::SaveWriter::Instance().Flush();
    SyncStorageNow();
    return EM_FALSE;
}

// A reload or a closed tab: what the last two seconds changed is written and copied now (the copy to
// IndexedDB is started here and finishes after the page has gone).
const char* WebAppImpl::OnLeave(int, const void*, void* self) {
    auto& app = *static_cast<WebAppImpl*>(self);
    engine::SaveWriter::Instance().Flush();
    app.SavePrefs();
    CopyStorageBeforeLeaving();
    return nullptr;  // no "leave this page?" question
}

void WebAppImpl::SetHidden(bool on) {
    hidden = on;
    audio.Suspend(on);
    if (!on) return;
    // A hidden tab may be closed or discarded at any moment: everything goes to the disk and the
    // browser's storage now. The game's clocks stand still until it is shown (no frames come).
    if (scene) input.ReleaseAll(scene->input);
    engine::SaveWriter::Instance().Flush();
    SavePrefs();
    SyncStorageNow();
}

void WebAppImpl::SetPaused(bool on) {
    paused = on;
    if (on) engine::SaveWriter::Instance().Flush();
    if (!on) settingsScreen.Close();
    if (scene) input.ReleaseAll(scene->input);
    if (!on) SavePrefs();
}

void WebAppImpl::SavePrefs() {
    if (!prefsDirty) return;
    prefsDirty = false;
    if (auto saved = prefs.Save(prefsFile); !saved) engine::Log::Warning("Front-end preferences not saved: " + saved.error);
}

void WebAppImpl::SizeCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0);
    points = {static_cast<float>(std::max(1.0, cssW)), static_cast<float>(std::max(1.0, cssH))};
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w != pixelW || h != pixelH || frames == 0) emscripten_set_canvas_element_size(kCanvas, w, h);
    pixelW = w;
    pixelH = h;
}

void WebAppImpl::ReadPads() {
    PadState state;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count && !state.connected; ++i) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
            if (std::string_view(pad.mapping) != "standard") continue;  // other layouts name their buttons otherwise
            state.connected = true;
            for (int a = 0; a < 4 && a < pad.numAxes; ++a) state.axes[a] = static_cast<float>(pad.axis[a]);
            for (int b = 0; b < 17 && b < pad.numButtons; ++b) state.buttons[b] = pad.digitalButton[b] != 0;
            if (pad.numButtons > 7) state.rightTrigger = static_cast<float>(pad.analogButton[7]);
        }
    }
    input.SetPad(state);
}

void WebAppImpl::FeedImGui(float dt) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(points.x, points.y);
    io.DisplayFramebufferScale = ImVec2(PixelsPerPoint(), PixelsPerPoint());
    io.DeltaTime = std::max(dt, 1e-4f);
    io.MousePos = ImVec2(imguiMouse.x, imguiMouse.y);
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = imguiButtons[i];
    io.MouseWheel = imguiWheel;
    imguiWheel = 0.0f;
}

void WebAppImpl::Frame() {
    const double now = emscripten_get_now();
    const float dt = frames == 0 ? 1.0f / 60.0f
                                 : std::min(static_cast<float>((now - lastFrameMs) / 1000.0), kLongestFrame);
    lastFrameMs = now;
    engine::SaveWriter::Instance().Poll();  // the real-time deadline, also while paused
    if (hidden) return;
    LoadWhatIsPending();
    SizeCanvas();
    ReadPads();
    if (input.MenuPressed()) SetPaused(!paused);
    if (input.BackPressed() && !paused) engine::ModalWindow::CloseTop(*scene);
    input.touchMode = prefs.touchControls || input.usedTouch;
    // The HUD makes room for the touch controls whenever they show, however they were switched on.
    if (!hudShape) hudShape.Reset(scene->FindFirstObjectOfType<HudShape>());
    if (hudShape) hudShape->touch = input.touchMode;
    if (!paused) {
        const bool covering = AdvanceHouseAds(dt);
        if (covering && !adCovering) input.ReleaseAll(scene->input);
        adCovering = covering;
    }
    if (!paused && !adCovering) {
        input.Touch().Layout(points, prefs.uiScale);
        input.EndFrame(scene->input);
        if (driver) driver(*scene);
        scene->Tick(dt);
        played += dt;
    }
    if (!adCovering) {
        mixer.Sync(*scene);
        audio.Feed(mixer, dt);
    }
    FeedImGui(dt);
    DrawFrame();
    ++frames;
    if (frames == 1) boxer_first_frame(now - startMs);
    meter.Add(emscripten_get_now() - now);
    // The next frame's events gather from here on.
    input.BeginFrame(scene->input);
    if (!done && options.seconds && played >= *options.seconds) {
        done = true;
        engine::SaveWriter::Instance().Flush();
        SavePrefs();
        SyncStorageNow();
        driver = nullptr;  // the bot's run is over (the desktop program ends here); the page stays
        if (finished) finished();
    }
}

void WebAppImpl::DrawFrame() {
    fonts.AddSceneText(*scene);
    if (fonts.NeedsRebuild()) {
        fonts.Build();
        ImGui_ImplOpenGL3_DestroyDeviceObjects();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    Renderer::SetViewport(pixelW, pixelH);
    renderer.Render(*scene, pixelW, pixelH);
    textures.Collect();
    hud.Paint(*scene, *ImGui::GetBackgroundDrawList(), fonts, renderer.LastCamera(), points, prefs.uiScale);
    DrawOverlays();
    ImGui::Render();
    Renderer::SetViewport(pixelW, pixelH);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WebAppImpl::DrawOverlays() {
    ImDrawList& fg = *ImGui::GetForegroundDrawList();
    if (input.touchMode && !paused) PaintTouchControls(fg, input.Touch(), fonts);
    if (prefs.showFrameTime) {
        char text[64];
        const double ms = meter.AverageMs();
        std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", ms, ms > 0 ? 1000.0 / ms : 0.0);
        ScreenRect box{{points.x * 0.5f - 150.0f, 6.0f}, {points.x * 0.5f + 150.0f, 30.0f}};
        DrawTextBlock(fg, fonts.Bold(18.0f), 18.0f, box, text, 1, 0, glm::vec4(1.0f), true);
    }
    adOverlay.Paint(fg, fonts, points, prefs.uiScale);
    if (paused) ApplySettings(settingsScreen.Draw(prefs, strings, CaptionLanguage(), points, fonts.Bold(40.0f)));
}

void WebAppImpl::ApplySettings(const SettingsScreenResult& menu) {
    if (menu.changed) {
        prefsDirty = true;
        mixer.masterVolume = prefs.volume;
        if (prefs.fullscreen != fullscreenNow) {
            // Browsers allow it only inside a tap or a key: deferred to the next one (the release of
            // this very click, usually).
            fullscreenNow = prefs.fullscreen;
            if (prefs.fullscreen) {
                EmscriptenFullscreenStrategy strategy{};
                strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
                strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
                strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
                emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
            } else {
                emscripten_exit_fullscreen();
            }
        }
        ApplyPrefsToGame();
    }
    if (menu.languageChanged) SwitchLanguage(prefs.language);
    if (menu.resetProgress) {
        engine::Log::Info("Settings: progress reset");
        resetPending = true;
        SetPaused(false);
    }
    if (menu.resume) SetPaused(false);
    // "Quit" has no meaning in a page: the tab is closed by the browser. It resumes instead.
    if (menu.quit) SetPaused(false);
}

void WebAppImpl::SwitchLanguage(const std::string& language) {
    if (!language.empty()) {
        prefs.language = language;
        prefsDirty = true;
    }
    engine::SetSystemLanguageOverride(prefs.language);
    SavePrefs();
    languageReloadPending = true;  // every caption is chosen when the scene is built
}

void WebAppImpl::LoadWhatIsPending() {
    if (resetPending) {
        resetPending = languageReloadPending = false;
        NimboGame::ResetSaveProgress();
        engine::Platform::Current().Settings().DeleteAll();
        LoadScene();
        return;
    }
    if (!languageReloadPending) return;
    languageReloadPending = false;
    if (!sceneReloader) return LoadScene();
    ApplyCaptions();
    input.ReleaseAll(scene->input);
    hud.Forget();
    sceneReloader(*scene);
    ApplyPrefsToGame();
}

void WebAppImpl::ApplyPrefsToGame() { app::ApplyPrefsToGame(prefs, *scene); }

void WebAppImpl::ApplyCaptions() { adOverlay.captions.Read(strings, CaptionLanguage()); }

void WebAppImpl::LoadScene() {
    ApplyCaptions();
    if (scene) input.ReleaseAll(scene->input);
    hud.Forget();  // its layout points into the scene that goes
    scene.reset();  // the old scene's managers are gone before the new ones register
    scene = std::make_unique<engine::Scene>();
    scene->Load([&](engine::Scene& s) {
        if (sceneBuilder) sceneBuilder(s);
        engine::GameObject& clickObject = s.CreateObject("UiClickSound");
        clickObject.dontDestroyOnLoad = true;
        auto& source = clickObject.AddComponent<engine::SoundSource>();
        source.clip = "ui_click";
        source.volume = 0.6f;
        uiClick.Reset(&source);
    });
    ApplyPrefsToGame();
    input.BeginFrame(scene->input);
}

void WebAppImpl::Start(const WebApp::SceneBuilder& build, const WebApp::SceneBuilder& reload,
                       const WebApp::FrameDriver& drive, const WebApp::Finished& whenDone) {
    sceneBuilder = build;
    sceneReloader = reload;
    driver = drive;
    finished = whenDone;
    LoadScene();
    input.onUiClick = [this](engine::Button&) {
        if (auto* source = uiClick.Get()) source->Play();
    };
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop_arg(&WebAppImpl::FrameThunk, this, 0, EM_FALSE);
}

std::string WebAppImpl::StateJson() const {
    char head[200];
    std::snprintf(head, sizeof head,
                  "{\"language\":\"%s\",\"frames\":%llu,\"played\":%.2f,\"paused\":%s,\"frameMs\":%.2f,\"progress\":",
                  CaptionLanguage().c_str(), static_cast<unsigned long long>(frames), played, paused ? "true" : "false",
                  meter.AverageMs());
    return head + NimboGame::savesData.ToFileText() + "}";
}

WebApp::WebApp(const WebOptions& options, std::string contentFile)
    : impl(std::make_unique<WebAppImpl>(options, std::move(contentFile))) {}
WebApp::~WebApp() = default;
bool WebApp::Open(std::string* error) { return impl->Open(error); }
void WebApp::Start(const SceneBuilder& build, const SceneBuilder& reload, const FrameDriver& drive,
                   const Finished& finished) {
    impl->Start(build, reload, drive, finished);
}
void WebApp::SwitchLanguage(const std::string& language) { impl->SwitchLanguage(language); }
std::string WebApp::StateJson() const { return impl->StateJson(); }

}  // namespace app
