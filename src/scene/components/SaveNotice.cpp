/*
 * Polls the save health on every late update, touching the panel and text only when the problem
 * changes or the panel's active state disagrees with it.
 */
#include "scene/components/SaveNotice.h"

#include "engine/GameObject.h"

void SaveNotice::LateUpdate() {
    if (!panel || !text) return;
    const engine::SaveFailureLog* failing = engine::SaveHealth::Failing();
    const engine::SaveProblem now = failing ? failing->Problem() : engine::SaveProblem::None;
    if (now == shown && panel->ActiveSelf() == (now != engine::SaveProblem::None)) return;
    shown = now;
    panel->SetActive(now != engine::SaveProblem::None);
    if (now == engine::SaveProblem::None) return;
    const auto it = reasons.find(now);
    // A problem without its own entry borrows the text for Other.
    text->text = lead + (it != reasons.end() ? it->second : reasons[engine::SaveProblem::Other]);
}
