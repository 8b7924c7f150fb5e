/*
 * Builds a glove from primitive pieces according to the shape name in its GloveDef.
 * GloveModelTemplate returns a callable that creates an unscaled root on each call and lets
 * BuildShape add fist, trim, cuffs and thumb below it.
 */
#include "models/GloveModel.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

engine::Material Colour(glm::vec4 color) {
    engine::Material m;
    m.color = color;
    return m;
}

GameObject& Piece(engine::Scene& scene, const char* name, engine::Transform& parent, PrimitiveShape shape,
                  glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.material = Colour(color);
    return go;
}

// The cuff round the wrist: a short cylinder lying along the arm.
void Cuff(engine::Scene& scene, engine::Transform& root, float z, float radius, glm::vec4 color) {
    // The scale applies before the rotation, so 0.07 on y is the cuff's length and ends up along z
    // after the quarter turn. The radius is doubled because x and z scale the full width.
    GameObject& cuff = Piece(scene, "Cuff", root, PrimitiveShape::Cylinder, {0.0f, 0.0f, z},
                             {radius * 2.0f, 0.07f, radius * 2.0f}, color);
    cuff.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
}

// Shape names are matched exactly, and one that matches no branch gets the round glove.
void BuildShape(engine::Scene& scene, engine::Transform& root, const GloveDef& g) {
    // The thumb is 15% darker than the fist so that it stands out; alpha is multiplied by 1 and
    // stays as given.
    const glm::vec4 thumbColor = g.color * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    if (g.shape == "block") {
        Piece(scene, "Fist", root, PrimitiveShape::Box, {0.0f, 0.0f, 0.02f}, {0.4f, 0.36f, 0.44f}, g.color);
        // Raised to 0.185, just over half the fist's 0.36 height, so the thin stripe lies on top
        // and not inside.
        Piece(scene, "Stripe", root, PrimitiveShape::Box, {0.0f, 0.185f, 0.02f}, {0.08f, 0.01f, 0.44f}, g.trim);
        Cuff(scene, root, -0.25f, 0.17f, g.trim);
    } else if (g.shape == "long") {
        Piece(scene, "Fist", root, PrimitiveShape::Sphere, {0.0f, 0.0f, 0.06f}, {0.38f, 0.38f, 0.62f}, g.color);
        Piece(scene, "Band", root, PrimitiveShape::Sphere, {0.0f, 0.0f, -0.12f}, {0.4f, 0.4f, 0.12f}, g.trim);
        Cuff(scene, root, -0.3f, 0.15f, g.trim);
    } else if (g.shape == "studded") {
        Piece(scene, "Fist", root, PrimitiveShape::Sphere, glm::vec3(0.0f), glm::vec3(0.44f), g.color);
        // Four studs in a row across the front, at x = -0.12, -0.04, 0.04 and 0.12.
        for (int i = 0; i < 4; ++i)
            Piece(scene, "Stud", root, PrimitiveShape::Sphere, {-0.12f + 0.08f * static_cast<float>(i), 0.1f, 0.2f},
                  glm::vec3(0.07f), g.trim);
        Cuff(scene, root, -0.22f, 0.16f, g.trim);
    } else if (g.shape == "bell") {
        Piece(scene, "Fist", root, PrimitiveShape::Sphere, {0.0f, 0.0f, 0.05f}, {0.5f, 0.46f, 0.46f}, g.color);
        // Two cuffs, the wider in the trim colour and a narrower one behind it in the glove's
        // colour, make the flare.
        Cuff(scene, root, -0.2f, 0.21f, g.trim);
        Cuff(scene, root, -0.3f, 0.16f, g.color);
    } else {  // round
        Piece(scene, "Fist", root, PrimitiveShape::Sphere, glm::vec3(0.0f), glm::vec3(0.44f), g.color);
        Cuff(scene, root, -0.22f, 0.16f, g.trim);
    }
    // Shared by all shapes and centred on x, so the same model fits either hand.
    Piece(scene, "Thumb", root, PrimitiveShape::Sphere, {0.0f, 0.17f, -0.02f}, {0.16f, 0.12f, 0.22f}, thumbColor);
}

}  // namespace

engine::Template GloveModelTemplate(const GloveDef& glove) {
    // The definition is captured by value: the template can be called long after the caller's
    // GloveDef is gone.
    return [glove](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateObject("Glove_" + glove.shape, parent);
        BuildShape(scene, root.transform(), glove);
        return root;
    };
}
