#pragma once
// A particle emitter simulated on game time; the front-end draws the particles as soft billboards.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/platform/Random.h"

namespace engine {

class ParticleEffect : public Component {
public:
    struct Particle {
        glm::vec3 position;  // world
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    // Settings.
    bool loop = false;              // loops emit `rate` per second until stopped
    bool playOnAwake = false;
    float rate = 20.0f;             // particles per second while looping
    int burstCount = 24;            // particles at Play() for a one-shot effect
    float lifetime = 0.8f;          // seconds
    float startSpeed = 4.0f;        // world units per second, random direction in the cone
    float spread = 1.0f;            // 0 = straight up, 1 = any direction
    float startSize = 0.25f;        // world units
    float endSize = 0.0f;
    float shapeRadius = 0.2f;       // emission sphere
    glm::vec3 gravity{0.0f, -6.0f, 0.0f};
    glm::vec4 startColor{1.0f, 0.9f, 0.4f, 1.0f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};
    size_t maxParticles = 256;

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles;
    Random rng;
    bool playing = false;
    float emitDebt = 0.0f;
};

}  // namespace engine
