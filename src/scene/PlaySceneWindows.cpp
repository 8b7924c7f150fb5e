// What every subsystem's screen parts share: captions from the string table, the HUD's menu column, and
// the one window look (a rounded panel on a dimmed game, a title bar with an icon and a name, a ✕), modal
// through engine::ModalWindow.
#include <string>

#include "core/GameLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "scene/PlaySceneParts.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

constexpr glm::vec2 kMenuButtonSize{116.0f, 116.0f};
constexpr float kMenuSpacing = 150.0f;  // canvas units from one menu button to the next, caption included
constexpr float kTitleBarHeight = 110.0f;

}  // namespace

// Looks the key up in the language current at the call and returns a copy, so text already built
// from it does not follow a later language change.
std::string Caption(const ContentData& content, std::string_view key) {
    return content.strings.Get(key, CaptionLanguage());
}

// The face is the clickable part: its corner radius is half the height, which gives round ends (a
// height of 72 gives 36). The text child must keep the name "Caption", because LeaveRoomForIcon
// finds it by that name.
engine::Button& TextButton(Scene& scene, engine::Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset, glm::vec4 color, const std::string& caption, float fontSize) {
    GameObject& go = UiElement(scene, name, parent, anchor, size, offset);
    auto& face = Picture(go, "", color, size.y * 0.5f);
    face.raycastTarget = true;
    auto& button = go.AddComponent<engine::Button>();
    GameObject& text = UiStretch(scene, "Caption", go.transform());
    Label(text, caption, fontSize);
    return button;
}

// Expects a caption stretched over its button, as TextButton makes it, so the size delta is
// relative to the button's width. The caption then starts `left` units in and stops 12 short of
// the right edge. With left = 60 on a button 300 wide, it becomes 228 wide and its centre moves 24
// to the right.
void LeaveRoomForIcon(engine::Button& button, float left) {
    for (engine::Transform* child : button.transform().Children())
        if (child->gameObject().name == "Caption")
            if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
                rect->sizeDelta.x = -left - 12.0f;
                child->localPosition.x = (left - 12.0f) * 0.5f;
            }
}

engine::Button& HudMenuButton(Scene& scene, Hud& hud, const char* name, std::string sprite,
                              const std::string& caption) {
    // The count is read before it is raised, so the first button sits at 0, the second at -150 and
    // the third at -300. The order of calls is therefore the order down the column.
    const float y = -static_cast<float>(hud.menuButtonCount) * kMenuSpacing;
    ++hud.menuButtonCount;
    GameObject& go = UiElement(scene, name, *hud.menu, {0.5f, 1.0f}, kMenuButtonSize, {0.0f, y});
    auto& face = Picture(go, "", {0.05f, 0.07f, 0.14f, 0.62f}, kMenuButtonSize.y * 0.5f);
    face.raycastTarget = true;
    auto& button = go.AddComponent<engine::Button>();
    GameObject& icon = UiStretch(scene, "Icon", go.transform(), 16.0f);
    Picture(icon, std::move(sprite));
    GameObject& text = UiElement(scene, "Caption", go.transform(), {0.5f, 0.0f}, {156.0f, 36.0f}, {0.0f, -22.0f});
    Label(text, caption, 28.0f);
    return button;
}

// Builds the window hidden and returns handles to its parts; the caller puts its own content under
// `body`. Width must exceed 260 and height 150, or the title or the body ends up with no room.
Window BuildWindow(Scene& scene, Hud& hud, const char* name, const std::string& title, std::string icon,
                   glm::vec2 size) {
    Window w;
    GameObject& root = UiStretch(scene, name, *hud.windows);
    w.root = &root;
    // The dimmer takes every click beside the panel, so nothing reaches the world.
    auto& dim = Picture(root, "", {0.0f, 0.0f, 0.0f, 0.55f}, 0.0f);
    dim.raycastTarget = true;
    w.modal = &root.AddComponent<engine::ModalWindow>();

    GameObject& panel = UiElement(scene, "Panel", root.transform(), {0.5f, 0.5f}, size);
    auto& back = Picture(panel, "", {0.11f, 0.13f, 0.26f, 0.97f}, 27.0f);
    // Without this, a click on an empty part of the panel would fall through to the dimmer behind
    // it.
    back.raycastTarget = true;
    w.panel = &panel.transform();
    w.modal->popTarget = w.panel;

    GameObject& bar = UiElement(scene, "TitleBar", panel.transform(), {0.5f, 1.0f}, {size.x, kTitleBarHeight});
    Picture(bar, "", {0.2f, 0.24f, 0.45f, 1.0f}, 27.0f);
    GameObject& iconObject = UiElement(scene, "Icon", bar.transform(), {0.0f, 0.5f}, {84.0f, 84.0f}, {24.0f, 0.0f});
    Picture(iconObject, std::move(icon));
    // The title starts 12 past the icon (24 + 84 + 12 = 120) and leaves 140 at the right for the
    // close button. In a window 1000 wide it spans 120 to 860, and the button 896 to 980.
    GameObject& titleObject =
        UiElement(scene, "Title", bar.transform(), {0.0f, 0.5f}, {size.x - 260.0f, 90.0f}, {120.0f, 0.0f});
    w.title = &Label(titleObject, title, 52.0f, TextAlign::Left, {1.0f, 0.9f, 0.45f, 1.0f});

    GameObject& close = UiElement(scene, "Close", bar.transform(), {1.0f, 0.5f}, {84.0f, 84.0f}, {-20.0f, 0.0f});
    auto& closeFace = Picture(close, "close", {1.0f, 0.45f, 0.4f, 1.0f});
    closeFace.raycastTarget = true;
    w.close = &close.AddComponent<engine::Button>();
    // The handler copies this pointer rather than referring to `w`, a local that is gone by the
    // time anyone clicks.
    engine::ModalWindow* modal = w.modal;
    w.close->onClick.Subscribe([modal] { modal->Close(); });

    // Leaves a margin of 20 at the sides, at the bottom and under the title bar: a 1000 by 700
    // window gets a body of 960 by 550.
    GameObject& body = UiElement(scene, "Body", panel.transform(), {0.5f, 0.0f},
                                 {size.x - 40.0f, size.y - kTitleBarHeight - 40.0f},
                                 {0.0f, 20.0f});
    w.body = &body.transform();
    root.SetActive(false);
    return w;
}

}  // namespace playscene
