/*
 * Shows a few rows of the pet roster at a time. The arrows only change firstRow; LateUpdate brings
 * it into range, then shows, hides and places each button by its index. The roster is walked anew
 * each frame, so the grid closes up or grows without being told.
 */
#include "scene/components/PetGridView.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/PetManager.h"

void PetGridView::Start() {
    // Captured in place of a bare this, so each handler can test the view before touching it.
    engine::Ref<PetGridView> self(this);
    if (engine::Button* up = previousRows.Get())
        up->onClick.Subscribe([self] {
            if (self) self->firstRow = std::max(0, self->firstRow - 1);
        });
    if (engine::Button* down = nextRows.Get())
        down->onClick.Subscribe([self] {
            if (self) self->firstRow = std::min(self->firstRow + 1, std::max(0, self->RowCount() - self->rows));
        });
}

int PetGridView::RowCount() const {
    const PetManager* manager = PetManager::Instance();
    const int count = manager ? static_cast<int>(manager->petsButtonList.size()) : 0;
    // Rounds up: 13 pets in 6 columns give (13 + 5) / 6 = 3 rows. Columns must not be zero.
    return (count + columns - 1) / columns;
}

void PetGridView::LateUpdate() {
    PetManager* manager = PetManager::Instance();
    if (!manager || !grid) return;
    // The roster may have shrunk since the last click, which would leave the page past its end.
    firstRow = std::clamp(firstRow, 0, std::max(0, RowCount() - rows));
    const ButtonPetsInfo* selected = manager->currentButtonSelect.Get();
    bool outlined = false;
    int index = 0;
    for (const auto& ref : manager->petsButtonList) {
        ButtonPetsInfo* button = ref.Get();
        if (!button) continue;
        // With 6 columns and firstRow 1, index 14 falls in row 1, column 2: 300 units right and
        // 150 down. Empty entries are skipped before the index is raised, so they leave no gap.
        const int row = index / columns - firstRow;
        const int column = index % columns;
        ++index;
        const bool visible = row >= 0 && row < rows;
        engine::GameObject& object = button->gameObject();
        if (object.ActiveSelf() != visible) object.SetActive(visible);
        if (!visible) continue;
        const glm::vec2 offset{static_cast<float>(column) * cell, -static_cast<float>(row) * cell};
        if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->Anchor({0.0f, 1.0f}, rect->sizeDelta, offset);
        if (button == selected && outline) {
            if (auto* frame = outline->GetComponent<engine::RectTransform>())
                frame->Anchor({0.0f, 1.0f}, frame->sizeDelta, offset - glm::vec2(8.0f, -8.0f));
            outlined = true;
        }
    }
    // The outline also goes when the selected pet is on a row out of view.
    if (engine::GameObject* frame = outline.Get(); frame && frame->ActiveSelf() != outlined) frame->SetActive(outlined);
    if (engine::GameObject* hint = emptyHint.Get(); hint && hint->ActiveSelf() != (index == 0)) hint->SetActive(index == 0);
    const bool paged = RowCount() > rows;
    for (const auto& arrow : {previousRows, nextRows})
        if (engine::Button* b = arrow.Get(); b && b->gameObject().ActiveSelf() != paged) b->gameObject().SetActive(paged);
}
