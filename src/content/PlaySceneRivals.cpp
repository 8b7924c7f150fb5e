// The rival boxers: each a boxer built like the player's avatar in its own colours, with a nav agent, the
// boxer's animator, a name over its head and the AiAgent that drives it; grouped under one object they
// leave at start-up. The training collider is the mat around the bag.
#include <string>

#include "ai/AiAgent.h"
#include "content/BoxerAnimation.h"
#include "content/BoxerPoser.h"
#include "content/PlaySceneParts.h"
#include "content/RivalRoster.h"
#include "engine/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/NavAgent.h"
#include "engine/render/Text3D.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr float kLabelHeight = 2.55f;  // name above the feet, world units

// The boxer's parts in the rival's colours, posed from its animator.
void BuildRivalLooks(Scene& scene, const ContentData& content, const RivalDef& def, GameObject& rival,
                     engine::Animator& animator) {
    const engine::Material skin = ToMaterial(content.palette.skin);
    const engine::Material limbs = Plain({0.96f, 0.78f, 0.62f, 1.0f});
    const engine::Material gloves = Plain(def.gloves);
    GameObject& model = scene.CreateObject("Model", &rival.transform());
    engine::Transform* root = &model.transform();
    // A default pose supplies the starting offsets, so the parts are built where the poser's own
    // rest values put them and a change there carries over to here.
    const BoxerPoser::Pose rest;
    auto part = [&](const char* name, engine::PrimitiveShape shape, glm::vec3 at, glm::vec3 size,
                    const engine::Material& m) -> GameObject& { return Mesh(scene, name, root, shape, at, size, m); };
    GameObject& body = part("Body", engine::PrimitiveShape::Capsule, rest.body, {0.72f, 0.42f, 0.56f}, skin);
    GameObject& head = part("Head", engine::PrimitiveShape::Sphere, rest.head, glm::vec3(0.56f), skin);
    // The shorts are not handed to the poser below, so they keep this fixed offset from the model
    // while the other parts are posed.
    part("Shorts", engine::PrimitiveShape::Cylinder, {0.0f, 0.66f, 0.0f}, {0.66f, 0.12f, 0.5f}, Plain(def.shorts));
    GameObject& legLeft = part("LegLeft", engine::PrimitiveShape::Capsule, rest.legLeft, {0.24f, 0.3f, 0.24f}, limbs);
    GameObject& legRight = part("LegRight", engine::PrimitiveShape::Capsule, rest.legRight, {0.24f, 0.3f, 0.24f}, limbs);
    GameObject& gloveLeft = part("GloveLeft", engine::PrimitiveShape::Sphere, rest.gloveLeft, glm::vec3(0.44f), gloves);
    GameObject& gloveRight = part("GloveRight", engine::PrimitiveShape::Sphere, rest.gloveRight, glm::vec3(0.44f), gloves);
    auto& poser = model.AddComponent<BoxerPoser>();
    // The animator sits on the rival, one level above the model that carries the poser, so it is
    // passed in and linked by hand.
    poser.animator.Reset(&animator);
    poser.body.Reset(&body);
    poser.head.Reset(&head);
    poser.gloveLeft.Reset(&gloveLeft);
    poser.gloveRight.Reset(&gloveRight);
    poser.legLeft.Reset(&legLeft);
    poser.legRight.Reset(&legRight);
    // Taken from the same tuning block as the controller in BuildRival, so the punch pose and the
    // animation work from one impact time.
    poser.impactTime = content.tuning.animation.impactTime;
}

engine::BoxCollider& BuildTrainingArea(Scene& scene, const ContentData& content) {
    const ZoneDef& area = content.layout.trainingArea;
    GameObject& go = scene.CreateObject("RivalTrainingArea");
    go.transform().localPosition = area.position;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;  // a zone, not a solid: the player runs across the mat
    box.size = area.size;
    // Lifts the box by half its height because the area's position lies on the floor: an area 4
    // high gets its centre at y 2 and covers 0 to 4.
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
    // The controller is built anew for each rival, from tuning they all share; speed, colours and
    // start state are what differ by definition.
    animator.SetController(BoxerAnimation::Build(content.tuning.animation));
    BuildRivalLooks(scene, content, def, rival, animator);

    GameObject& label = scene.CreateObject("RivalName", &rival.transform());
    label.transform().localPosition = {0.0f, kLabelHeight, 0.0f};
    auto& text = label.AddComponent<engine::Text3D>();
    text.text = def.name;
    text.size = 0.32f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};

    // Added last, when the nav agent, the animator and the model are already in place on the
    // rival.
    auto& agent = rival.AddComponent<AiAgent>();
    agent.initialState = static_cast<AiStateId>(def.initialState);
    // Each rival points at the same training collider; none has an area of its own.
    agent.colliderTraining.Reset(&training);
    return rival;
}

}  // namespace

void BuildRivals(Scene& scene, const ContentData& content) {
    // Built before the rivals because each of them is given a reference to it.
    engine::BoxCollider& training = BuildTrainingArea(scene, content);
    GameObject& group = scene.CreateObject("Rivals");
    auto& roster = group.AddComponent<RivalRoster>();
    roster.perLevel = content.rivals.perLevel;
    // Every rival in the content is built here, whatever the level. The list order must be kept,
    // since the per-level counts select from the front: with counts of 1 and 3, level 1 has the
    // first rival and level 2 the first three.
    for (const RivalDef& def : content.rivals.agents)
        roster.rivals.emplace_back(&BuildRival(scene, content, def, group.transform(), training));
}

}  // namespace playscene
