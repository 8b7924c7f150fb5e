#pragma once
// Tweens on game time: scale, move and fade with easing, yoyo loops, sequences.
#include <cstdint>

namespace engine {

class Transform;

class TweenRunner {
public:
    void Advance(float deltaTime);
    void Clear();
    // Kills every tween that animates this transform (its object is going away).
    void KillTarget(const Transform* target);
};

}  // namespace engine
