// The rival boxers: each a boxer built like the player's avatar in its own colours, with a nav agent, the
// boxer's animator, a name over its head and the AiAgent that drives it; grouped under one object they
// leave at start-up. The training collider is the mat around the bag.
#include <string>

#include "ai/AiAgent.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/NavAgent.h"
#include "engine/render/Text3D.h"
#include "models/BoxerAnimation.h"
#include "models/BoxerModel.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/RivalLabels.h"
#include "scene/components/RivalRoster.h"
#include "shops/ActiveSkinController.h"
#include "shops/WeaponSpawner.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr float kLabelHeight = 2.55f;  // name above the feet, world units

// The boxer of the player's avatar in the rival's colours. Every rival has a skin controller (a display
// avatar wears a random skin of the skin shop, new at each return to its start); a display avatar also
// puts on a random glove of the glove shop, the others keep plain gloves in their own colour.
void BuildRivalLooks(Scene& scene, const ContentData& content, const RivalDef& def, GameObject& rival,
                     engine::Animator& animator) {
    BoxerLook look;
    // Not the player's default striped look: a plain top in a lighter shade of the rival's own shorts, so
    // the avatar is never mistaken for one of them (display avatars then put on a random skin of the shop).
    look.skin = Plain(glm::mix(def.shorts, glm::vec4(1.0f), 0.45f));
    look.shorts = Plain(def.shorts);
    look.gloves = Plain(def.gloves);
    look.builtInGloves = !def.displayAvatar;
    look.impactTime = content.tuning.animation.impactTime;
    const BoxerModel model = BuildBoxerModel(scene, rival, animator, look);

    auto& skins = rival.AddComponent<ActiveSkinController>();
    skins.liderbordPlayer = def.displayAvatar;
    for (engine::MeshRenderer* mesh : model.skinMeshes) skins.meshRenderers.emplace_back(mesh);
    if (def.displayAvatar) {
        auto& gloves = rival.AddComponent<WeaponSpawner>();
        gloves.LiderBordSpawn = true;
        gloves.animatorPlayer.Reset(&animator);
        gloves.arms = {engine::Ref<GameObject>(model.handLeft), engine::Ref<GameObject>(model.handRight)};
    }
}

engine::BoxCollider& BuildTrainingArea(Scene& scene, const ContentData& content) {
    const ZoneDef& area = content.layout.trainingArea;
    GameObject& go = scene.CreateObject("RivalTrainingArea");
    go.transform().localPosition = area.position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;  // a zone, not a solid: the player runs across the mat
    box.size = area.size;
    box.center = {0.0f, area.size.y * 0.5f, 0.0f};
    return box;
}

GameObject& BuildRival(Scene& scene, const ContentData& content, const RivalDef& def, engine::Transform& group,
                       engine::Collider& training) {
    GameObject& rival = scene.CreateObject("Rival_" + def.name, &group);
    rival.transform().SetPosition(def.position);
    rival.transform().localRotation = Yaw(def.yawDegrees);

    auto& nav = rival.AddComponent<engine::NavAgent>();
    nav.speed = def.speed;
    nav.stoppingDistance = def.stoppingDistance;
    auto& animator = rival.AddComponent<engine::Animator>();
    animator.SetController(BoxerAnimation::Build(content.tuning.animation));
    BuildRivalLooks(scene, content, def, rival, animator);

    GameObject& label = scene.CreateObject("RivalName", &rival.transform());
    label.transform().localPosition = {0.0f, kLabelHeight, 0.0f};
    auto& text = label.AddComponent<engine::Text3D>();
    // The names read in the player's script where the string table spells them.
    const std::string nameKey = "rival." + def.name;
    text.text = content.strings.Has(nameKey) ? Caption(content, nameKey) : def.name;
    text.size = 0.24f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};

    auto& agent = rival.AddComponent<AiAgent>();
    agent.initialState = static_cast<AiStateId>(def.initialState);
    agent.colliderTraining.Reset(&training);
    return rival;
}

}  // namespace

void BuildRivals(Scene& scene, const ContentData& content) {
    engine::BoxCollider& training = BuildTrainingArea(scene, content);
    GameObject& group = scene.CreateObject("Rivals");
    auto& roster = group.AddComponent<RivalRoster>();
    roster.perLevel = content.rivals.perLevel;
    auto& labels = group.AddComponent<RivalLabels>();
    for (const RivalDef& def : content.rivals.agents) {
        GameObject& rival = BuildRival(scene, content, def, group.transform(), training);
        roster.rivals.emplace_back(&rival);
        for (engine::Transform* child : rival.transform().Children())
            if (auto* name = child->gameObject().GetComponent<engine::Text3D>()) labels.labels.emplace_back(name);
    }
}

}  // namespace playscene
