/*
 * Shows one pet record on a roster button and passes clicks to the PetManager. The manager calls
 * UpdateInfo whenever the record's state changes, since the button does not watch the record
 * itself. A click hands the manager both the record and this button, so it can later update the
 * one through the other.
 */
#include "pets/ButtonPetsInfo.h"

#include <cassert>

#include "engine/Scene.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"

glm::vec4 ButtonPetsInfo::RankColor(PetData::Rank rank) {
    switch (rank) {
        case PetData::Rank::common: return {0.0f, 1.0f, 0.0f, 1.0f};
        case PetData::Rank::uncommon: return {1.0f, 0.0f, 0.0f, 1.0f};
        case PetData::Rank::legendary: return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    }
    // Reached only by a value outside the enum; where asserts are disabled, magenta makes it stand
    // out.
    assert(false && "unknown pet rank");
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

PetIcon ButtonPetsInfo::PlaceholderIcon() {
    using Kind = engine::IconShape::Kind;
    // Built on first use and then shared by all callers, which is possible because the shapes are
    // const. The box has the disc's colour and hides part of the ring.
    static const PetIcon placeholder = std::make_shared<const engine::IconShapes>(engine::IconShapes{
        {Kind::Circle, {0.35f, 0.35f, 0.4f, 1.0f}, {0.5f, 0.5f}, {}, {}, 0.38f},
        {Kind::Ring, {0.85f, 0.85f, 0.9f, 1.0f}, {0.5f, 0.42f}, {}, {}, 0.13f, 0.06f},
        {Kind::Box, {0.35f, 0.35f, 0.4f, 1.0f}, {0.3f, 0.38f}, {0.5f, 0.52f}, {}, 0.0f},
        {Kind::Circle, {0.85f, 0.85f, 0.9f, 1.0f}, {0.5f, 0.72f}, {}, {}, 0.045f},
    });
    return placeholder;
}

void ButtonPetsInfo::Start() {
    // Subscribing twice would report each click twice. Without a button the flag stays false, so a
    // later call can still attach.
    if (clickAttached || !currentButton) return;
    clickAttached = true;
    // The handler holds a Ref and tests it, so a click that arrives after this component is gone
    // does nothing.
    engine::Ref<ButtonPetsInfo> self(this);
    currentButton->onClick.Subscribe([self] {
        if (self) self->ClickButton();
    });
}

void ButtonPetsInfo::UpdateInfo(const PetRecord& pet) {
    // Stored before the null test: a null record clears the selection target but leaves the old
    // picture in place.
    currentPet = pet;
    if (!pet) return;
    if (engine::Image* image = icon.Get()) image->shapes = pet->icon ? pet->icon : PlaceholderIcon();
    if (engine::Image* back = backGround.Get()) back->color = RankColor(pet->currentRank);
    // Uses Follows(), so a record flagged as equipped but lacking a model shows no mark.
    if (engine::GameObject* mark = selectImage.Get()) mark->SetActive(pet->Follows());
    // Covers followers spawned while loading. The flag must be cleared before this call for the
    // follower to go.
    if (Pet* follower = spawnObj.Get(); follower && !pet->isSelect) scene().Destroy(follower->gameObject());
}

void ButtonPetsInfo::ClickButton() {
    if (PetManager* manager = PetManager::Instance()) manager->SelectPet(currentPet, this);
}
