/*
 * Copies one entry's data out to its texts, its picture loader and two groups of components.
 */
#include "services/LBPlayerDataNB.h"

namespace {

// A missing text leaves the widget's old one standing.
void Show(const engine::Ref<engine::Text>& widget, const std::optional<std::string>& text) {
    if (widget && text) widget->text = *text;
}

void EnableAll(const std::vector<engine::Ref<engine::Component>>& components, bool on) {
    for (const auto& component : components)
        if (component) component->SetEnabled(on);
}

}  // namespace

void LBPlayerDataNB::UpdateEntries() {
    Show(textLegasy.rank, data.rank);
    Show(textLegasy.name, data.name);
    Show(textLegasy.score, data.score);

    // A sprite wins over an address because it needs no download; with neither, ClearImage removes
    // what an earlier entry left in this row.
    if (imageLoad) {
        if (data.photoSprite)
            imageLoad->PutSprite(data.photoSprite);
        else if (data.photoUrl)
            imageLoad->Load(*data.photoUrl);
        else
            imageLoad->ClearImage();
    }

    if (!topPlayerActivityComponents.empty()) EnableAll(topPlayerActivityComponents, data.inTop);
    if (!thisPlayerActivityComponents.empty()) EnableAll(thisPlayerActivityComponents, data.thisPlayer);
}
