/*
 * Assembles a boxer from primitive shapes under a "Model" object parented to the avatar. The
 * moving parts start at the positions of a default BoxerPoser::Pose, and the same objects are then
 * wired into a BoxerPoser on the model, along with the caller's animator. The result points at the
 * root, hands, skin renderers and poser.
 */
#include "content/BoxerModel.h"

#include <string>

#include "content/BoxerPoser.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

GameObject& Part(engine::Scene& scene, std::string name, engine::Transform* parent, PrimitiveShape shape,
                 glm::vec3 position, glm::vec3 scale, const engine::Material& material) {
    GameObject& go = scene.CreateObject(std::move(name), parent);
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.material = material;
    return go;
}

GameObject& Hand(engine::Scene& scene, const char* name, engine::Transform* root, glm::vec3 position,
                 const BoxerLook& look) {
    GameObject& hand = scene.CreateObject(name, root);
    hand.transform().localPosition = position;
    if (look.builtInGloves)
        Part(scene, "Glove", &hand.transform(), PrimitiveShape::Sphere, glm::vec3(0.0f), glm::vec3(0.44f), look.gloves);
    return hand;
}

}  // namespace

BoxerModel BuildBoxerModel(engine::Scene& scene, GameObject& avatar, engine::Animator& animator,
                           const BoxerLook& look) {
    BoxerModel out;
    GameObject& model = scene.CreateObject("Model", &avatar.transform());
    out.root = &model;
    engine::Transform* root = &model.transform();
    const BoxerPoser::Pose rest;
    GameObject& body = Part(scene, "Body", root, PrimitiveShape::Capsule, rest.body, {0.72f, 0.42f, 0.56f}, look.skin);
    GameObject& head = Part(scene, "Head", root, PrimitiveShape::Sphere, rest.head, glm::vec3(0.56f), look.skin);
    out.skinMeshes = {body.GetComponent<engine::MeshRenderer>(), head.GetComponent<engine::MeshRenderer>()};
    // Eyes are children of the head, so its 0.56 scale applies to them too: size 0.14 becomes
    // about 0.078, and the sideways offset 0.17 about 0.095.
    for (float side : {-1.0f, 1.0f})
        Part(scene, "Eye", &head.transform(), PrimitiveShape::Sphere, {0.17f * side, 0.07f, 0.43f}, glm::vec3(0.14f),
             look.eye);
    Part(scene, "Shorts", root, PrimitiveShape::Cylinder, {0.0f, 0.66f, 0.0f}, {0.66f, 0.12f, 0.5f}, look.shorts);
    GameObject& legLeft =
        Part(scene, "LegLeft", root, PrimitiveShape::Capsule, rest.legLeft, {0.24f, 0.3f, 0.24f}, look.limbs);
    GameObject& legRight =
        Part(scene, "LegRight", root, PrimitiveShape::Capsule, rest.legRight, {0.24f, 0.3f, 0.24f}, look.limbs);
    out.handLeft = &Hand(scene, "HandLeft", root, rest.gloveLeft, look);
    out.handRight = &Hand(scene, "HandRight", root, rest.gloveRight, look);

    auto& poser = model.AddComponent<BoxerPoser>();
    poser.animator.Reset(&animator);
    poser.body.Reset(&body);
    poser.head.Reset(&head);
    // The poser's glove references get the hand objects, so whatever hangs below a hand moves with
    // it.
    poser.gloveLeft.Reset(out.handLeft);
    poser.gloveRight.Reset(out.handRight);
    poser.legLeft.Reset(&legLeft);
    poser.legRight.Reset(&legRight);
    poser.impactTime = look.impactTime;
    out.poser = &poser;
    return out;
}
