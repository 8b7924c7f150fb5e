// The pets' part of the play scene: the catalogue with its models and icons, the follow slots that turn
// round the avatar, the roster window and its HUD button, the new-pet popup, and the pet shop's zone.
#include <memory>
#include <string>

#include "content/PetModels.h"
#include "content/PlaySceneParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Text3D.h"
#include "pets/PetManager.h"
#include "pets/RotatePetPoint.h"
#include "pets/SaveLoadPetManager.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;

constexpr float kSlotRadius = 1.6f;   // world units from the avatar's axis
constexpr float kSlotHeight = 2.3f;   // above its feet

// Records come out in the order of the content list, so a position in one is the same position in
// the other.
std::vector<PetRecord> Catalogue(const PetsDef& pets) {
    std::vector<PetRecord> out;
    out.reserve(pets.catalogue.size());
    for (const PetDef& def : pets.catalogue) {
        auto entry = std::make_shared<PetData>();
        entry->indexPet = def.indexPet;
        // The cast checks nothing itself; it relies on the content reader letting through known
        // ranks only.
        entry->currentRank = static_cast<PetData::Rank>(def.rank);
        entry->firstNumber = def.firstNumber;
        entry->secondNumber = def.secondNumber;
        entry->name = def.name;
        entry->model = BuildPetModel(def);
        // The icon is taken from the model, so the model has to be built first and must not be
        // null.
        entry->icon = entry->model->icon;
        out.push_back(std::move(entry));
    }
    return out;
}

// Gives null when the scene has no object named Managers, so callers check the result before use.
template <class T>
T* ManagerComponent(Scene& scene) {
    GameObject* managers = scene.Find("Managers");
    return managers ? managers->GetComponent<T>() : nullptr;
}

}  // namespace

void BuildPets(Scene& scene, const ContentData& content, Hud& /*hud*/, const Avatar& avatar) {
    auto* saver = ManagerComponent<SaveLoadPetManager>(scene);
    auto* manager = ManagerComponent<PetManager>(scene);
    // Without both managers nothing is built, not even the slots, so the Managers object must be
    // in the scene before this call.
    if (!saver || !manager) return;
    saver->dataButtonInfo = Catalogue(content.pets);
    // The content is captured by value: the callback holds its own copy and can rebuild the scene
    // after the caller's reference has ended.
    saver->firstScene = [content](Scene& s) { BuildPlayScene(s, content); };

    GameObject& holder = scene.CreateObject("PetPoints", &avatar.object->transform());
    holder.transform().localPosition = {0.0f, kSlotHeight, 0.0f};
    holder.AddComponent<RotatePetPoint>();
    for (int i = 0; i < PetManager::maxEquipped; ++i) {
        // Slots sit 120 degrees apart, the first at +z: slot 0 at (0, 1.6), slot 1 at about
        // (-1.39, -0.8), slot 2 at about (1.39, -0.8) in x and z. A fourth would land on the
        // first.
        const float angle = glm::radians(120.0f * static_cast<float>(i) + 90.0f);
        GameObject& slot = scene.CreateObject("PetPoint" + std::to_string(i + 1), &holder.transform());
        slot.transform().localPosition = {kSlotRadius * std::cos(angle), 0.0f, kSlotRadius * std::sin(angle)};
        manager->pointPat[static_cast<size_t>(i)].Reset(&slot);
    }
}

void BuildPetShopZone(Scene& scene, const ContentData& content, Hud& /*hud*/) {
    const ZoneDef& zone = content.layout.petShopZone;
    GameObject& shop = scene.CreateObject("PetShopZone");
    shop.transform().localPosition = zone.position;
    auto& box = shop.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = zone.size;
    // The zone's position is the centre of its floor face, while the box is placed by its middle,
    // so it is raised by half the height: a zone 3 high spans 0 to 3 above the floor.
    box.center = {0.0f, zone.size.y * 0.5f, 0.0f};
    Mesh(scene, "PetShopPad", &shop.transform(), PrimitiveShape::Cylinder, {0.0f, 0.03f, 0.0f},
         {zone.size.x, 0.03f, zone.size.z}, Plain({0.95f, 0.55f, 0.8f, 1.0f}))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    GameObject& label = scene.CreateObject("PetShopLabel", &shop.transform());
    label.transform().localPosition = {0.0f, 2.2f, 0.0f};
    auto& text = label.AddComponent<engine::Text3D>();
    text.text = "PETS";
    text.size = 0.7f;
    text.color = {1.0f, 0.8f, 0.95f, 1.0f};
}

}  // namespace playscene
