/*
 * Emits and simulates particles in world space. A one-shot effect emits its whole burst inside
 * Play, while a looping one emits from Update at a steady rate. Both go through Emit, which stops
 * at maxParticles and drops the excess.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/Scene.h"

namespace engine {

void ParticleEffect::Awake() {
    rng.Seed(InstanceId());  // each emitter differs, runs stay reproducible
    particles.reserve(maxParticles);
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing = true;
    emitDebt = 0.0f;
    if (!loop) {
        Emit(burstCount);
        playing = false;  // a burst is done emitting at once; its particles live on
    }
}

void ParticleEffect::Stop(bool clear) {
    playing = false;
    if (clear) particles.clear();
}

void ParticleEffect::Emit(int count) {
    const glm::vec3 origin = transform().Position();
    for (int i = 0; i < count && particles.size() < maxParticles; ++i) {
        // Random direction: up-biased by `spread`.
        float yaw = rng.Range(0.0f, 6.2831853f);
        // Spread 1 draws the cosine evenly from -1 to 1, covering the sphere uniformly; 0.25 keeps
        // it in 0.5 to 1, within 60 degrees of up.
        float cosPitch = 1.0f - spread * rng.Range(0.0f, 2.0f);
        // A spread above 1 could leave the cosine range and make the square root below NaN.
        cosPitch = std::clamp(cosPitch, -1.0f, 1.0f);
        float sinPitch = std::sqrt(1.0f - cosPitch * cosPitch);
        glm::vec3 dir{sinPitch * std::cos(yaw), cosPitch, sinPitch * std::sin(yaw)};
        Particle p;
        p.position = origin + dir * rng.Range(0.0f, shapeRadius);
        p.velocity = dir * startSpeed * rng.Range(0.6f, 1.0f);
        p.age = 0.0f;
        p.lifetime = lifetime * rng.Range(0.7f, 1.0f);
        p.size = startSize;
        particles.push_back(p);
    }
}

void ParticleEffect::Update() {
    const float dt = scene().time.deltaTime;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        p.size = startSize + (endSize - startSize) * t;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing && loop) {
        // The fraction carries over between frames: at rate 20 and dt 0.016 each adds 0.32, so the
        // fourth reaches 1.28, emits one and keeps 0.28.
        emitDebt += rate * dt;
        int whole = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

}  // namespace engine
