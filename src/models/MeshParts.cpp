/*
 * Creates materials, vertical turns and parented primitive meshes for the model builders.
 */
#include "models/MeshParts.h"

#include <utility>

namespace playscene {

engine::Material Plain(glm::vec4 color, float emission) {
    engine::Material m;
    m.color = color;
    m.emission = emission;
    return m;
}

// Positive angles turn +z towards +x: 90 degrees takes forward to +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Sets no rotation; a caller that needs one sets it on the returned object.
engine::GameObject& Mesh(engine::Scene& scene, std::string name, engine::Transform* parent,
                         engine::PrimitiveShape shape, glm::vec3 position, glm::vec3 scale,
                         const engine::Material& material) {
    engine::GameObject& go = scene.CreateObject(std::move(name), parent);
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.material = material;
    return go;
}

}  // namespace playscene
