/*
 * Assembles a boxer from primitive meshes under a "Model" object and wires the moving parts to a
 * BoxerPoser. The parts start at the poser's default pose, and the returned BoxerModel points at
 * the objects a caller needs afterwards: root, hands, skin meshes and poser.
 */
#include "models/BoxerModel.h"

#include <string>

#include "models/BoxerPoser.h"
#include "models/MeshParts.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// The boxer's parts are the play scene's plain meshes.
using playscene::Mesh;

// The anchor itself keeps its default scale and the 0.44 goes on the sphere below it, so other
// gloves hung on the anchor are not resized.
GameObject& Hand(engine::Scene& scene, const char* name, engine::Transform* root, glm::vec3 position,
                 const BoxerLook& look) {
    GameObject& hand = scene.CreateObject(name, root);
    hand.transform().localPosition = position;
    if (look.builtInGloves)
        Mesh(scene, "Glove", &hand.transform(), PrimitiveShape::Sphere, glm::vec3(0.0f), glm::vec3(0.44f), look.gloves);
    return hand;
}

}  // namespace

BoxerModel BuildBoxerModel(engine::Scene& scene, GameObject& avatar, engine::Animator& animator,
                           const BoxerLook& look) {
    BoxerModel out;
    GameObject& model = scene.CreateObject("Model", &avatar.transform());
    out.root = &model;
    engine::Transform* root = &model.transform();
    // A default Pose is the guard stance, so the model already stands correctly before the poser
    // first runs.
    const BoxerPoser::Pose rest;
    GameObject& body = Mesh(scene, "Body", root, PrimitiveShape::Capsule, rest.body, {0.72f, 0.42f, 0.56f}, look.skin);
    GameObject& head = Mesh(scene, "Head", root, PrimitiveShape::Sphere, rest.head, glm::vec3(0.56f), look.skin);
    out.skinMeshes = {body.GetComponent<engine::MeshRenderer>(), head.GetComponent<engine::MeshRenderer>()};
    // Eyes are children of the head and shrink with its 0.56 scale: an offset of 0.43 forward
    // becomes about 0.24.
    for (float side : {-1.0f, 1.0f})
        Mesh(scene, "Eye", &head.transform(), PrimitiveShape::Sphere, {0.17f * side, 0.07f, 0.43f}, glm::vec3(0.14f),
             look.eye);
    Mesh(scene, "Shorts", root, PrimitiveShape::Cylinder, {0.0f, 0.66f, 0.0f}, {0.66f, 0.12f, 0.5f}, look.shorts);
    GameObject& legLeft =
        Mesh(scene, "LegLeft", root, PrimitiveShape::Capsule, rest.legLeft, {0.24f, 0.3f, 0.24f}, look.limbs);
    GameObject& legRight =
        Mesh(scene, "LegRight", root, PrimitiveShape::Capsule, rest.legRight, {0.24f, 0.3f, 0.24f}, look.limbs);
    out.handLeft = &Hand(scene, "HandLeft", root, rest.gloveLeft, look);
    out.handRight = &Hand(scene, "HandRight", root, rest.gloveRight, look);

    // Shorts and eyes are not handed over: the shorts stay fixed under the root, while the eyes
    // follow the head as its children.
    auto& poser = model.AddComponent<BoxerPoser>();
    poser.animator.Reset(&animator);
    poser.body.Reset(&body);
    poser.head.Reset(&head);
    poser.gloveLeft.Reset(out.handLeft);
    poser.gloveRight.Reset(out.handRight);
    poser.legLeft.Reset(&legLeft);
    poser.legRight.Reset(&legRight);
    poser.impactTime = look.impactTime;
    out.poser = &poser;
    return out;
}
