// The tutorial's part of the play scene: its three targets (the bag, the finish line's cup, the pet
// shop), the guide line, one caption per step across the top of the screen with the punch counter under
// the second, and the wall counter the HUD keeps hidden until the walls step.
#include <string>

#include "core/GameLanguage.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "gameplay/PlayerAttack.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/GoalGuide.h"
#include "gameplay/Level.h"
#include "services/LanguageNB.h"
#include "tutorial/Tutorial.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr glm::vec4 kCaptionBack{0.05f, 0.07f, 0.14f, 0.72f};
constexpr glm::vec4 kCaptionText{1.0f, 0.92f, 0.35f, 1.0f};
constexpr glm::vec4 kLineColor{0.3f, 1.0f, 0.45f, 0.9f};
constexpr float kLineWidth = 0.3f;     // world units
constexpr float kCupHeight = 1.2f;     // the line ends at the cup, above the finish line's floor

// The goal line's caption: smaller than a tutorial step's, in the same place (the tutorial is over when
// it shows), shrunk to fit by the painter where a language runs long.
GameObject& GoalCaption(Scene& scene, engine::Transform& parent, engine::Text** text) {
    GameObject& pill = UiElement(scene, "GoalCaption", parent, {0.5f, 1.0f}, {960.0f, 72.0f}, {0.0f, -262.0f});
    Picture(pill, "", kCaptionBack, 36.0f);
    GameObject& label = UiStretch(scene, "Text", pill.transform(), 10.0f);
    *text = &Label(label, "", 38.0f, engine::TextAlign::Center, kCaptionText);
    pill.SetActive(false);
    return pill;
}

// A step's caption, hidden until its step: the text in both languages, picked by LanguageNB.
GameObject& StepCaption(Scene& scene, const ContentData& content, engine::Transform& parent, int step) {
    const std::string key = "tutorial.step" + std::to_string(step);
    GameObject& caption =
        UiElement(scene, "TutorialStep" + std::to_string(step), parent, {0.5f, 1.0f}, {1040.0f, 92.0f}, {0.0f, -262.0f});
    Picture(caption, "", kCaptionBack, 46.0f);
    GameObject& text = UiStretch(scene, "Text", caption.transform(), 12.0f);
    Label(text, "", 46.0f, engine::TextAlign::Center, kCaptionText);
    auto& language = text.AddComponent<LanguageNB>();
    language.ru = content.strings.Get(key, "ru");
    // The field every language but Russian reads: Chinese captions for a Chinese player.
    language.en = content.strings.Get(key, CaptionLanguage() == "zh" ? "zh" : "en");
    caption.SetActive(false);
    return caption;
}

// Under the punch step's caption: a fist and the punches so far against the goal.
engine::Text& PunchCounter(Scene& scene, GameObject& caption, int goal) {
    GameObject& pill = UiElement(scene, "PunchCounter", caption.transform(), {0.5f, 0.0f}, {260.0f, 72.0f}, {0.0f, -84.0f});
    Picture(pill, "", kCaptionBack, 36.0f);
    GameObject& fist = UiElement(scene, "Fist", pill.transform(), {0.0f, 0.5f}, {56.0f, 56.0f}, {14.0f, 0.0f});
    Picture(fist, "fist");
    GameObject& count = UiElement(scene, "Count", pill.transform(), {1.0f, 0.5f}, {170.0f, 60.0f}, {-20.0f, 0.0f});
    return Label(count, "0/" + std::to_string(goal), 40.0f, engine::TextAlign::Right);
}

}  // namespace

void BuildGoalGuide(Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar) {
    GameObject& go = scene.CreateObject("GoalGuide");
    auto& guide = go.AddComponent<GoalGuide>();
    engine::Text* text = nullptr;
    guide.panel.Reset(&GoalCaption(scene, *hud.extras, &text));
    guide.caption.Reset(text);
    GameObject& line = scene.CreateObject("GoalLine");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.width = kLineWidth;
    renderer.color = kLineColor;
    line.SetActive(false);
    guide.line.Reset(&renderer);
    if (avatar.object) guide.avatar.Reset(avatar.object);
    if (const Level* level = scene.FindFirstObjectOfType<Level>()) guide.walls = level->pointsEnemy;
    guide.bag = content.layout.bagPosition;
    guide.finish = content.layout.finishLine.position;
    guide.gate = content.layout.gate.position;
    static constexpr const char* kKeys[GoalGuide::goalCount] = {"", "goal.train", "goal.walls", "goal.cups",
                                                                "goal.gate", "goal.equipPet"};
    for (int k = 1; k < GoalGuide::goalCount; ++k) guide.captions[static_cast<size_t>(k)] = Caption(content, kKeys[k]);

    // The arrow left of the Pets button, pointing at it, while a pet waits to be equipped.
    if (GameObject* pets = scene.Find("PetsButton")) {
        GameObject& arrow = UiElement(scene, "GoalPointer", pets->transform(), {0.0f, 0.5f}, {90.0f, 90.0f}, {-100.0f, 0.0f});
        Picture(arrow, "arrow", kLineColor);
        arrow.SetActive(false);
        guide.petsPointer.Reset(&arrow);
    }
}

void BuildTutorial(Scene& scene, const ContentData& content, const Hud& hud, const Avatar& avatar) {
    Tutorial* tutorial = scene.FindFirstObjectOfType<Tutorial>(true);
    if (!tutorial) return;
    tutorial->firstTarget = content.layout.bagPosition;
    tutorial->secondTarget = content.layout.finishLine.position + glm::vec3(0.0f, kCupHeight, 0.0f);
    tutorial->treeTarget = content.layout.petShopZone.position;
    if (avatar.object) tutorial->player.Reset(avatar.object->GetComponent<PlayerAttack>());

    GameObject& line = scene.CreateObject("TutorialLine");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.width = kLineWidth;
    renderer.color = kLineColor;
    line.SetActive(false);
    tutorial->lineRenderer.Reset(&renderer);

    tutorial->textTutorial.clear();
    for (int step = 1; step <= 4; ++step) {
        GameObject& caption = StepCaption(scene, content, *hud.extras, step);
        tutorial->textTutorial.emplace_back(&caption);
        if (step == 2) tutorial->countBlock.Reset(&PunchCounter(scene, caption, tutorial->hitAttack));
    }
    // The HUD's wall counter: its panel is the counter text's parent.
    if (tutorial->countWallText)
        if (engine::Transform* panel = tutorial->countWallText->transform().Parent())
            tutorial->wallCounter.Reset(&panel->gameObject());
}

}  // namespace playscene
