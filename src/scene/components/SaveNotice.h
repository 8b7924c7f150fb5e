#pragma once
// The HUD notice "Progress is not being saved: <reason>", shown while saving fails (a full disk, a
// read-only or foreign folder, a save file that cannot be read) and hidden once it works again.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/platform/SaveHealth.h"
#include "engine/ui/Text.h"

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // shown while failing
    engine::Ref<engine::Text> text;
    std::string lead;                                  // "Progress is not being saved: "
    std::map<engine::SaveProblem, std::string> reasons;  // "disk full", ...

    void LateUpdate() override;

private:
    engine::SaveProblem shown = engine::SaveProblem::None;
};
