#pragma once
// The colours a scenery gives the level while it is shown: the grass and the sky.
#include <glm/vec4.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"

class SceneryLook : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> ground;
    engine::Ref<engine::Camera> camera;
    glm::vec4 groundColor{1.0f};
    glm::vec4 skyColor{1.0f};

    void OnEnable() override {
        if (ground) ground->material.color = groundColor;
        if (camera) camera->backgroundColor = skyColor;
    }
};
