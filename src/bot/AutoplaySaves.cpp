// The bot's eye on saving: the report says whether the HUD's save notice came up and what it said, so
// a whole-program test can check that the player is told when progress is not being saved.
#include <string>

#include <nlohmann/json.hpp>

#include "bot/AutoplayHabit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scene/components/SaveNotice.h"

namespace {

class AutoplaySaves : public AutoplayHabit {
public:
    void Act(engine::Scene& scene, const AutoplayContext&) override {
        if (!notice) notice.Reset(scene.FindFirstObjectOfType<SaveNotice>(true));
        if (!notice || !notice->panel || !notice->panel->ActiveSelf() || !notice->text) return;
        shown = true;
        text = notice->text->text;
    }
    void AppendReport(std::string& json) const override {
        json += ",\"saveNotice\":";
        json += shown ? nlohmann::json(text).dump() : "null";
    }

private:
    engine::Ref<SaveNotice> notice;
    bool shown = false;
    std::string text;  // the notice's last text while shown
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplaySaves() { return std::make_unique<AutoplaySaves>(); }
