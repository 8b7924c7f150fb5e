// The save notice at the bottom centre of the play screen, over everything but the windows.
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/SaveNotice.h"

namespace playscene {

// The widgets are built first and then handed to a SaveNotice on a separate object, so switching
// the panel off does not switch off the object that holds the component.
void BuildSaveNotice(engine::Scene& scene, const ContentData& content, const Hud& hud) {
    engine::GameObject& panel =
        UiElement(scene, "SaveNotice", *hud.extras, {0.5f, 0.0f}, {1100.0f, 78.0f}, {0.0f, 150.0f});
    Picture(panel, "", {0.55f, 0.08f, 0.06f, 0.86f}, 39.0f);
    engine::GameObject& line = UiStretch(scene, "Text", panel.transform(), 8.0f);
    engine::Text& text = Label(line, "", 38.0f, engine::TextAlign::Center, {1.0f, 0.95f, 0.9f, 1.0f});
    panel.SetActive(false);

    auto& notice = scene.CreateObject("SaveNoticeUi").AddComponent<SaveNotice>();
    notice.panel.Reset(&panel);
    notice.text.Reset(&text);
    notice.lead = Caption(content, "saves.notice");
    using engine::SaveProblem;
    // Each problem gets its caption here, under a key joined from "saves.reason." and
    // SaveProblemKey; a SaveProblem added later needs an entry in this list and a matching string.
    for (SaveProblem problem : {SaveProblem::DiskFull, SaveProblem::ReadOnly, SaveProblem::NoPermission,
                                SaveProblem::Unreadable, SaveProblem::Other})
        notice.reasons[problem] = Caption(content, "saves.reason." + std::string(engine::SaveProblemKey(problem)));
}

}  // namespace playscene
