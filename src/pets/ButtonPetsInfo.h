#pragma once
// One roster button: the pet's icon on its rank colour, and the equipped mark.
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "pets/PetData.h"

class Pet;

class ButtonPetsInfo : public engine::Component {
public:
    // --- Editor references ---
    engine::Ref<engine::Button> currentButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> selectImage;  // the equipped mark
    engine::Ref<engine::Image> backGround;        // rank colour

    PetRecord currentPet;  // the record it shows

    // The follower spawned for this button while loading, if any.
    engine::Ref<Pet>& SpawnObj() { return spawnObj; }

    // Rank colours (red, green, blue, alpha).
    static glm::vec4 RankColor(PetData::Rank rank);
    // The picture shown for a record with no icon (its catalogue entry is gone).
    static PetIcon PlaceholderIcon();

    void UpdateInfo(const PetRecord& pet);
    void ClickButton();

    void Start() override;

private:
    engine::Ref<Pet> spawnObj;
    bool clickAttached = false;
};
