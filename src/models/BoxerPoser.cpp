/*
 * Turns the animator's current state and time into positions and angles for the boxer's parts.
 * LateUpdate calls Evaluate for the current state, during a transition evaluates the previous
 * state too and mixes them with Blend, then Apply writes the result to the transforms. Each pose
 * is computed from the guard stance and not from the last frame, so nothing accumulates and a
 * state can be sampled at any time.
 */
#include "models/BoxerPoser.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "models/BoxerAnimation.h"

namespace {

constexpr float kTau = 6.28318530718f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The whole cycles are removed in double, before narrowing, so a long-running loop keeps its
// precision: 7.25 gives 0.25.
float Fraction(double t) { return static_cast<float>(t - std::floor(t)); }

// 0 at the start, 1 at the impact, back to 0 at the end: how far a punch is thrown.
float Reach(float t, float impact) {
    // Keeps both divisions below away from zero, even for an impact at 0 or 1. With impact 0.5, t
    // = 0.25 reaches 0.5, t = 0.5 reaches 1 and t = 0.75 is back at 0.5.
    impact = std::clamp(impact, 0.05f, 0.95f);
    return t < impact ? Smooth(t / impact) : 1.0f - Smooth((t - impact) / (1.0f - impact));
}

void SetLocal(const engine::Ref<engine::GameObject>& part, const glm::vec3& position) {
    if (part) part->transform().localPosition = position;
}

}  // namespace

// An unknown state name matches no branch and yields the guard stance. Idle and run wrap the time;
// punches and the jump clamp it at 1, so they hold their end pose if sampled past the end.
BoxerPoser::Pose BoxerPoser::Evaluate(std::string_view state, double normalizedTime) const {
    Pose p;
    const Pose guard;
    if (state == BoxerAnimation::idle) {
        const float phase = kTau * Fraction(normalizedTime);
        const float breath = std::sin(phase);
        p.body.y += 0.03f * breath;
        p.head.y += 0.035f * breath;
        // The gloves bob 0.6 radians ahead of the breathing, so they don't move in lockstep with
        // the body.
        const float sway = std::sin(phase + 0.6f);
        p.gloveLeft += glm::vec3(0.0f, 0.04f * sway, 0.02f * breath);
        p.gloveRight += glm::vec3(0.0f, 0.04f * sway, -0.02f * breath);
    } else if (state == BoxerAnimation::run) {
        const float phase = kTau * Fraction(normalizedTime);
        const float stride = std::sin(phase);
        const float lift = std::cos(phase);
        // A leg is raised only while its stride moves forward: lift is the cosine, the slope of
        // the sine stride. The right leg uses the opposite sign, half a cycle apart.
        p.legLeft += glm::vec3(0.0f, 0.12f * std::max(0.0f, lift), 0.3f * stride);
        p.legRight += glm::vec3(0.0f, 0.12f * std::max(0.0f, -lift), -0.3f * stride);
        p.gloveLeft += glm::vec3(0.0f, 0.03f * lift, -0.2f * stride);
        p.gloveRight += glm::vec3(0.0f, -0.03f * lift, 0.2f * stride);
        const float bounce = 0.06f * std::abs(std::sin(2.0f * phase));
        p.body.y += bounce;
        p.head.y += bounce;
        p.leanDegrees = 10.0f;
        p.twistDegrees = 6.0f * stride;
    } else if (state == BoxerAnimation::attack1) {
        const float r = Reach(static_cast<float>(std::min(normalizedTime, 1.0)), impactTime);
        // Mixing from the guard by r puts the glove at full stretch exactly at the impact and home
        // again at the end.
        p.gloveLeft = glm::mix(guard.gloveLeft, glm::vec3(-0.1f, 1.48f, 1.3f), r);
        p.gloveRight += glm::vec3(0.0f, 0.05f * r, -0.08f * r);
        p.twistDegrees = 20.0f * r;
        p.body.z += 0.08f * r;
        p.head.z += 0.1f * r;
        p.legLeft.z += 0.15f * r;
    } else if (state == BoxerAnimation::attack2) {
        const float r = Reach(static_cast<float>(std::min(normalizedTime, 1.0)), impactTime);
        p.gloveRight = glm::mix(guard.gloveRight, glm::vec3(0.1f, 1.5f, 1.35f), r);
        p.gloveLeft += glm::vec3(0.0f, 0.05f * r, -0.1f * r);
        // The sign is opposite to the jab's, bringing the right shoulder forward behind the right
        // glove.
        p.twistDegrees = -24.0f * r;
        p.body.z += 0.1f * r;
        p.head.z += 0.12f * r;
        p.legRight.z -= 0.15f * r;
    } else if (state == BoxerAnimation::attack3) {
        const float t = static_cast<float>(std::min(normalizedTime, 1.0));
        const float r = Reach(t, impactTime);
        // Dips before it rises: the glove starts low and drives up past the chin.
        const float dip = t < impactTime ? std::sin(3.14159f * std::min(1.0f, t / impactTime)) * (1.0f - r) : 0.0f;
        p.gloveRight =
            glm::mix(guard.gloveRight, glm::vec3(0.15f, 2.15f, 0.95f), r) - glm::vec3(0.0f, 0.35f * dip, 0.0f);
        p.gloveLeft += glm::vec3(0.0f, 0.08f * r, -0.05f * r);
        // The dip tips the body forward first; as r takes over, the lean swings to 10 degrees back
        // at the impact.
        p.leanDegrees = -10.0f * r + 8.0f * dip;
        p.twistDegrees = -12.0f * r;
        p.body.y += 0.12f * r - 0.08f * dip;
        p.head.y += 0.12f * r - 0.08f * dip;
    } else if (state == BoxerAnimation::jump) {
        const float t = static_cast<float>(std::min(normalizedTime, 1.0));
        // Half a sine wave: 0 at take-off, 1 halfway, 0 on landing, so the tuck opens again by the
        // end.
        const float air = std::sin(3.14159f * t);
        p.legLeft += glm::vec3(0.0f, 0.2f * air, 0.12f * air);
        p.legRight += glm::vec3(0.0f, 0.2f * air, -0.05f * air);
        p.gloveLeft += glm::vec3(-0.08f * air, 0.45f * air, -0.1f * air);
        p.gloveRight += glm::vec3(0.08f * air, 0.45f * air, -0.1f * air);
        p.body.y += 0.05f * air;
        p.head.y += 0.05f * air;
        p.leanDegrees = 6.0f * air;
    }
    return p;
}

// Weight 0 gives a and 1 gives b. Angles are mixed as plain degrees, without wrapping.
BoxerPoser::Pose BoxerPoser::Blend(const Pose& a, const Pose& b, float w) {
    Pose p;
    p.body = glm::mix(a.body, b.body, w);
    p.head = glm::mix(a.head, b.head, w);
    p.gloveLeft = glm::mix(a.gloveLeft, b.gloveLeft, w);
    p.gloveRight = glm::mix(a.gloveRight, b.gloveRight, w);
    p.legLeft = glm::mix(a.legLeft, b.legLeft, w);
    p.legRight = glm::mix(a.legRight, b.legRight, w);
    p.twistDegrees = a.twistDegrees + (b.twistDegrees - a.twistDegrees) * w;
    p.leanDegrees = a.leanDegrees + (b.leanDegrees - a.leanDegrees) * w;
    return p;
}

void BoxerPoser::LateUpdate() {
    const engine::Animator* anim = animator.Get();
    // Without a usable state the parts keep whatever pose they had.
    if (!anim || !anim->Controller() || anim->CurrentStateIndex() < 0) return;
    Pose pose = Evaluate(anim->CurrentStateName(), anim->NormalizedTime());
    if (anim->InTransition()) {
        const auto& states = anim->Controller()->States();
        const int previous = anim->PreviousStateIndex();
        if (previous >= 0 && previous < static_cast<int>(states.size()))
            pose = Blend(Evaluate(states[static_cast<size_t>(previous)].name, anim->PreviousNormalizedTime()), pose,
                         anim->BlendWeight());
    }
    Apply(pose);
}

void BoxerPoser::Apply(const Pose& pose) {
    const glm::quat twist = glm::angleAxis(glm::radians(pose.twistDegrees), glm::vec3(0, 1, 0));
    const glm::quat lean = glm::angleAxis(glm::radians(pose.leanDegrees), glm::vec3(1, 0, 0));
    // The right factor acts first: the body leans about its own side axis, then turns. The other
    // order would lean it towards the model's front whatever the twist. The head takes only the
    // twist and stays upright.
    const glm::quat upper = twist * lean;
    SetLocal(body, pose.body);
    if (body) body->transform().localRotation = upper;
    SetLocal(head, pose.head);
    if (head) head->transform().localRotation = twist;
    SetLocal(gloveLeft, pose.gloveLeft);
    SetLocal(gloveRight, pose.gloveRight);
    SetLocal(legLeft, pose.legLeft);
    SetLocal(legRight, pose.legRight);
}
