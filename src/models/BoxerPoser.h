#pragma once
// Poses the boxer's primitive model from its animator every frame: a breathing idle, a run cycle with
// swinging legs and gloves, three distinct punches (left jab, right cross, right uppercut) whose glove
// reaches furthest at the clip's impact, and a tucked jump. Crossfades blend the two poses.
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"

class BoxerPoser : public engine::Component {
public:
    // The model's parts, in the model root's space (origin at the feet, +z forward).
    struct Pose {
        glm::vec3 body{0.0f, 1.05f, 0.0f};
        glm::vec3 head{0.0f, 1.78f, 0.02f};
        glm::vec3 gloveLeft{-0.42f, 1.32f, 0.42f};
        glm::vec3 gloveRight{0.42f, 1.32f, 0.42f};
        glm::vec3 legLeft{-0.2f, 0.33f, 0.0f};
        glm::vec3 legRight{0.2f, 0.33f, 0.0f};
        float twistDegrees = 0.0f;  // shoulders about the up axis, positive brings the -x (left) side forward
        float leanDegrees = 0.0f;   // forward lean, negative leans back
    };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> body, head, gloveLeft, gloveRight, legLeft, legRight;
    float impactTime = 0.5f;  // normalised time of the punches' impact, as in the clips

    // The pose of one state at a normalised time (loops count whole cycles); by state name.
    Pose Evaluate(std::string_view stateName, double normalizedTime) const;
    static Pose Blend(const Pose& from, const Pose& to, float weight);

    void LateUpdate() override;

private:
    void Apply(const Pose& pose);
};
