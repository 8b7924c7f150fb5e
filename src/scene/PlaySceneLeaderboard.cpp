// The leaderboard window, opened from the HUD's menu column: one row per entry (rank, picture, name with
// level, cups), the top three marked with a star and the player's own row outlined. The display avatars
// come from the content, their pictures from files beside it or from an address.
#include <memory>
#include <string>

#include "engine/net/PictureDownload.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/LoadingSpinner.h"
#include "services/ImageLoadNB.h"
#include "services/LBPlayerDataNB.h"
#include "services/LeaderboardNB.h"
#include "services/LeaderboardPanel.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;

constexpr glm::vec2 kWindowSize{1200.0f, 900.0f};
constexpr float kRowHeight = 104.0f;
// Ten units more than a row's height, which leaves the gap between rows. Seven rows end 6 * 114 +
// 104 = 788 units below the body's top; an eighth would end at 902, past the 900-unit window.
constexpr float kRowPitch = 114.0f;
constexpr glm::vec4 kRowBack{0.18f, 0.21f, 0.38f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.22f, 1.0f};

// A head and shoulders, shown where an entry has no picture (and under one while it loads).
std::shared_ptr<const engine::IconShapes> Silhouette() {
    auto shapes = std::make_shared<engine::IconShapes>();
    engine::IconShape head;
    head.kind = engine::IconShape::Kind::Circle;
    head.color = {0.75f, 0.78f, 0.9f, 1.0f};
    head.a = {0.5f, 0.38f};
    head.r = 0.2f;
    engine::IconShape body;
    body.kind = engine::IconShape::Kind::Ellipse;
    body.color = head.color;
    body.a = {0.5f, 0.86f};
    body.b = {0.32f, 0.18f};
    shapes->push_back(body);
    shapes->push_back(head);
    return shapes;
}

// Builds a row with empty texts and hands the widgets that change to its LBPlayerDataNB, to be
// filled in later. Creation order matters among siblings, since later ones are drawn over earlier
// ones.
LBPlayerDataNB& BuildRow(Scene& scene, engine::Transform& body, size_t index,
                         const std::shared_ptr<const engine::IconShapes>& silhouette) {
    GameObject& row = UiElement(scene, "Entry" + std::to_string(index + 1), body, {0.5f, 1.0f},
                                {kWindowSize.x - 80.0f, kRowHeight}, {0.0f, -static_cast<float>(index) * kRowPitch});
    Picture(row, "", kRowBack, 22.0f);
    auto& entry = row.AddComponent<LBPlayerDataNB>();

    // The negative margin lets the ring stand out 4 units on each side; of the 10-unit gap, 6 stay
    // clear towards the next row.
    GameObject& outline = UiStretch(scene, "ThisPlayer", row.transform(), -4.0f);
    auto& ring = Picture(outline, "", {1.0f, 0.84f, 0.22f, 0.35f}, 26.0f);
    entry.thisPlayerActivityComponents.emplace_back(&ring);

    // Star and rank share one spot, and the rank is created second so that the number reads on top
    // of the star. The star is built whatever the index, because the row does not yet know which
    // entry it will show.
    GameObject& star = UiElement(scene, "Top", row.transform(), {0.0f, 0.5f}, {84.0f, 84.0f}, {16.0f, 0.0f});
    entry.topPlayerActivityComponents.emplace_back(&Picture(star, "star", kGold));
    GameObject& rank = UiElement(scene, "Rank", row.transform(), {0.0f, 0.5f}, {84.0f, 84.0f}, {16.0f, -2.0f});
    entry.textLegasy.rank.Reset(&Label(rank, "", 40.0f));

    // The photo is stretched over the slot's silhouette and the spinner comes last, on top of
    // both. The loader sits on the slot and not on Loading, which is the object it is given as its
    // loading animation.
    GameObject& slot = UiElement(scene, "Photo", row.transform(), {0.0f, 0.5f}, {88.0f, 88.0f}, {120.0f, 0.0f});
    Picture(slot, "", {0.1f, 0.12f, 0.22f, 1.0f}, 16.0f).shapes = silhouette;
    GameObject& picture = UiStretch(scene, "Picture", slot.transform());
    auto& photo = Picture(picture, "", glm::vec4(1.0f), 16.0f);
    GameObject& loading = UiElement(scene, "Loading", slot.transform(), {0.5f, 0.5f}, {56.0f, 56.0f});
    auto& spinner = loading.AddComponent<LoadingSpinner>();
    spinner.ring.Reset(&Picture(loading, "", {1.0f, 1.0f, 1.0f, 0.85f}, 28.0f));
    auto& loader = slot.AddComponent<ImageLoadNB>();
    loader.spriteImage.Reset(&photo);
    loader.loadAnimObj.Reset(&loading);
    loader.debug = true;
    entry.imageLoad.Reset(&loader);

    // On the 1120-unit row the name runs from 230 to 810, the cup from 826 to 890 and the score
    // from 896 to 1096, so widening one means moving its neighbour.
    GameObject& name = UiElement(scene, "Name", row.transform(), {0.0f, 0.5f}, {580.0f, 70.0f}, {230.0f, 0.0f});
    entry.textLegasy.name.Reset(&Label(name, "", 38.0f, TextAlign::Left));
    GameObject& cup = UiElement(scene, "Cup", row.transform(), {1.0f, 0.5f}, {64.0f, 64.0f}, {-230.0f, 0.0f});
    Picture(cup, "cup");
    GameObject& score = UiElement(scene, "Score", row.transform(), {1.0f, 0.5f}, {200.0f, 70.0f}, {-24.0f, 0.0f});
    entry.textLegasy.score.Reset(&Label(score, "", 42.0f, TextAlign::Right, kGold));
    return entry;
}

LeaderboardPanel::Entry AvatarEntry(const ContentData& content, const LeaderboardEntryDef& def) {
    LeaderboardPanel::Entry entry;
    entry.name = def.name;
    entry.level = def.level;
    entry.cups = def.cups;
    // Searching back from position 0 tests just the start of the string. The match is
    // case-sensitive, so a scheme in capitals would be taken as a file name.
    if (def.picture.rfind("http://", 0) == 0 || def.picture.rfind("https://", 0) == 0) {
        entry.url = def.picture;
    } else if (!def.picture.empty()) {
        // A file that cannot be loaded costs a warning, not the entry: the sprite stays unset and
        // the name, level and cups are kept.
        std::string error;
        if (auto texture = engine::LoadPictureFile(content.folder / def.picture, {}, &error))
            entry.sprite = engine::Sprite::Whole(std::move(texture));
        else
            engine::Log::Warning("Leaderboard picture of " + def.name + ": " + error);
    }
    return entry;
}

}  // namespace

void BuildLeaderboard(Scene& scene, const ContentData& content, Hud& hud) {
    Window window = BuildWindow(scene, hud, "LeaderboardWindow", Caption(content, "lb.title"), "cup", kWindowSize);
    auto& calls = window.root->AddComponent<LeaderboardNB>();
    auto& panel = window.root->AddComponent<LeaderboardPanel>();
    // PlayerStatisticsUi comes with the HUD, so BuildHud must run first. If none is found, the
    // link back is skipped and the window is still built.
    panel.statistics.Reset(scene.FindFirstObjectOfType<PlayerStatisticsUi>(true));
    if (panel.statistics) panel.statistics->leaderboardNB.Reset(&calls);
    panel.playerName = Caption(content, "lb.you");
    panel.levelWord = Caption(content, "lb.level");
    for (const LeaderboardEntryDef& def : content.leaderboard.entries) panel.avatars.push_back(AvatarEntry(content, def));
    const auto silhouette = Silhouette();
    // One row more than there are avatars, to make room for the player: five avatars give six
    // rows, none gives one. The avatars must be in place before this loop; the rows share one
    // silhouette.
    for (size_t i = 0; i <= panel.avatars.size(); ++i) panel.rows.emplace_back(&BuildRow(scene, *window.body, i, silhouette));
    // Filled as it opens, so the player's row shows the numbers of that moment.
    window.modal->onOpened.Subscribe([p = &panel] { p->RefreshSoon(); });

    // BuildHudShape finds this button by its name, so the two have to change together.
    engine::Button& button = HudMenuButton(scene, hud, "LeaderboardButton", "star", Caption(content, "lb.button"));
    button.onClick.Subscribe([modal = window.modal] { modal->Open(); });
}

}  // namespace playscene
