#pragma once
// Colliders, overlap queries, trigger contacts and the character motors of one scene.

namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene(&scene) {}
    // One fixed step: move motors and agents, then hand out trigger enter/exit.
    void Step(float dt);
    // Fraction of a step left over this frame, for smooth presentation.
    void SetInterpolation(float alpha) { interpolation = alpha; }
    float Interpolation() const { return interpolation; }

private:
    Scene* scene;
    float interpolation = 0.0f;
};

}  // namespace engine
