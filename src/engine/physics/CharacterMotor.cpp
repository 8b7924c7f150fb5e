/*
 * Advances a capsule in fixed steps: Simulate takes over outside pose changes, probes for ground,
 * lets the controller choose rotation and velocity, moves in short substeps and writes the pose
 * back. Grounding and movement each refill one shared candidate list, and the probe, overlap and
 * step-up tests see nothing outside it, so the region gathered must cover the positions they try.
 * BaseVelocity carries over between steps: the controller edits it and collisions take components
 * out of it. The transient pose is the working one, the previous pose starts the step, and the
 * written pose is what the transform last read back.
 */
#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float contactSkin = 0.001f;         // gap kept between the capsule and what it rests on or slides along
constexpr float groundTolerance = 0.02f;      // gap under the feet still counted as standing
constexpr float penetrationEpsilon = 1e-5f;   // overlaps below this are rounding, not contact
constexpr int maxResolveIterations = 4;
constexpr int maxSubsteps = 32;               // a substep moves at most half a radius, so nothing is tunnelled
}  // namespace

// --- Lifecycle and pose ---

void CharacterMotor::Awake() {
    // All three copies start equal, so the next AdoptExternalPose sees no outside move and
    // interpolation starts at rest.
    transientPosition = previousPosition = writtenPosition = transform().Position();
    transientRotation = previousRotation = writtenRotation = transform().Rotation();
}

void CharacterMotor::OnEnable() {
    // Whatever moved the object while the motor was off wins.
    Awake();
    MatchCollider();
    scene().Physics().Register(*this);
}

void CharacterMotor::OnDisable() { scene().Physics().Unregister(*this); }

// Looks the capsule up on each call. Values written straight into the motor's public capsule
// fields reach the collider at the next OnEnable or SetCapsuleDimensions.
void CharacterMotor::MatchCollider() {
    if (auto* capsule = GetComponent<CapsuleCollider>()) {
        capsule->radius = capsuleRadius;
        capsule->height = capsuleHeight;
        capsule->center = {0.0f, capsuleYOffset, 0.0f};
    }
}

void CharacterMotor::SetCapsuleDimensions(float radius, float height, float yOffset) {
    // The floor keeps the radius above zero, since Move divides by it. The height is then held to
    // the clamped radius: radius 0.5 with height 0.6 becomes height 1, a sphere.
    capsuleRadius = std::max(radius, 0.01f);
    capsuleHeight = std::max(height, 2.0f * capsuleRadius);
    capsuleYOffset = yOffset;
    MatchCollider();
}

// Compares the transform with what it read back after the last write, not with the transient pose.
// A change resets the previous pose too, so drawing jumps to the new place instead of gliding
// there.
void CharacterMotor::AdoptExternalPose() {
    const glm::vec3 p = transform().Position();
    if (glm::dot(p - writtenPosition, p - writtenPosition) > 1e-12f) transientPosition = previousPosition = p;
    const glm::quat q = transform().Rotation();
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle, so turns under about 0.16 degrees pass as rounding.
    if (std::abs(glm::dot(q, writtenRotation)) < 1.0f - 1e-6f) transientRotation = previousRotation = q;
}

void CharacterMotor::WritePose() {
    transform().SetPosition(transientPosition);
    transform().SetRotation(transientRotation);
    // Read back rather than copied, so a rounding difference in the transform is not taken for an
    // outside move at the next step.
    writtenPosition = transform().Position();
    writtenRotation = transform().Rotation();
}

void CharacterMotor::SetPosition(glm::vec3 position, bool bypassInterpolation) {
    // WritePose writes position and rotation together; without adopting first, a rotation set on
    // the transform from outside would be overwritten here.
    AdoptExternalPose();
    transientPosition = position;
    if (bypassInterpolation) previousPosition = position;
    WritePose();
}

void CharacterMotor::SetRotation(glm::quat rotation, bool bypassInterpolation) {
    AdoptExternalPose();
    transientRotation = glm::normalize(rotation);
    if (bypassInterpolation) previousRotation = transientRotation;
    WritePose();
}

void CharacterMotor::ForceUnground(float time) {
    // The flag makes even a time of 0 skip the next grounding, and the maximum keeps a short
    // request from cutting a longer one off.
    mustUngroundRequested = true;
    mustUngroundTime = std::max(mustUngroundTime, time);
}

glm::vec3 CharacterMotor::InterpolatedPosition() const {
    return glm::mix(previousPosition, transientPosition, scene().Physics().Interpolation());
}

glm::quat CharacterMotor::InterpolatedRotation() const {
    return glm::slerp(previousRotation, transientRotation, scene().Physics().Interpolation());
}

// --- Geometry helpers ---

glm::vec3 CharacterMotor::GetDirectionTangentToSurface(glm::vec3 direction, glm::vec3 surfaceNormal) const {
    // The first cross product gives the sideways axis, the second the line in the surface at right
    // angles to it. Heading (0,0,1) on a 45 degree slope with normal (0, 0.71, -0.71) gives (0,
    // 0.71, 0.71), uphill with the same heading. A direction parallel to up has no sideways axis
    // and yields zero.
    const glm::vec3 right = glm::cross(direction, CharacterUp());
    const glm::vec3 tangent = glm::cross(surfaceNormal, right);
    const float len = glm::length(tangent);
    return len > 1e-6f ? tangent / len : glm::vec3(0.0f);
}

bool CharacterMotor::IsStableOnNormal(glm::vec3 normal) const {
    const float len = glm::length(normal);
    if (len < 1e-6f) return false;
    // Compares cosines, so a larger dot means a flatter surface: a 60 degree limit needs at least
    // 0.5. The small slack lets a slope exactly at the limit pass despite rounding.
    return glm::dot(normal / len, CharacterUp()) >= std::cos(glm::radians(maxStableSlopeAngle)) - 1e-6f;
}

void CharacterMotor::CoreSegment(const glm::vec3& position, glm::vec3& bottom, glm::vec3& top) const {
    const glm::vec3 up = CharacterUp();
    // With radius 0.5, height 2 and offset 1 the segment runs from 0.5 to 1.5 above the feet. A
    // height below the diameter collapses it to a point, leaving a sphere.
    const float half = std::max(capsuleHeight * 0.5f - capsuleRadius, 0.0f);
    const glm::vec3 middle = position + up * capsuleYOffset;
    bottom = middle - up * half;
    top = middle + up * half;
}

Bounds CharacterMotor::CapsuleBounds(const glm::vec3& position) const {
    glm::vec3 bottom, top;
    CoreSegment(position, bottom, top);
    return ShapeBounds(Shape::Capsule(bottom, top, capsuleRadius));
}

ICharacterController* CharacterMotor::LiveController() {
    // The cast and the liveness token are renewed only when the pointer changes. A controller that
    // is not an Object gets no token, so its owner must clear the pointer before deleting it.
    if (controller != checkedController) {
        checkedController = controller;
        controllerObject = dynamic_cast<Object*>(controller);
        controllerLife = controllerObject ? controllerObject->LivenessToken() : nullptr;
    }
    // The token is shared and outlives the controller, so it has to be checked before anything is
    // called through controllerObject.
    if (controllerLife && !controllerLife->alive) {
        controller = checkedController = nullptr;
        controllerObject = nullptr;
        controllerLife.reset();
    }
    // One on its way out (destroyed this frame) no longer drives.
    if (controllerObject && controllerObject->IsDestroyPending()) return nullptr;
    return controller;
}

void CharacterMotor::GatherCandidates(ICharacterController& ctl, const Bounds& region) {
    candidates.clear();
    // Indexing: the controller's filter may add colliders to the world.
    const std::vector<Collider*>& all = scene().Physics().Colliders();
    for (size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!c || c->isTrigger || !c->IsActiveAndEnabled()) continue;
        if (c->transform().IsChildOf(transform())) continue;  // the character's own colliders
        // The shape is computed once and stored, so a collider moved by a controller callback
        // keeps its old place until the next gathering.
        const Shape shape = c->WorldShape();
        // The bounds test comes first, so the controller is asked only about colliders near the
        // region.
        if (!ShapeBounds(shape).Intersects(region) || !ctl.IsColliderValidForCollisions(*c)) continue;
        candidates.push_back({c, shape});
    }
}

// Counts overlaps deeper than the rounding limit only, so a capsule resting at the skin distance
// is not blocked by its own ground.
bool CharacterMotor::Blocked(const glm::vec3& position) const {
    glm::vec3 bottom, top;
    CoreSegment(position, bottom, top);
    for (const Candidate& c : candidates)
        if (capsuleRadius - SegmentDistance(c.shape, bottom, top).distance > penetrationEpsilon) return true;
    return false;
}

// --- One fixed step ---

void CharacterMotor::Simulate(float dt) {
    AdoptExternalPose();
    // Set after adopting and before any movement, so interpolation spans exactly this step. If
    // there is no controller the two poses stay equal and the character is drawn still.
    previousPosition = transientPosition;
    previousRotation = transientRotation;
    ICharacterController* ctl = LiveController();
    if (!ctl) return;

    ctl->BeforeCharacterUpdate(dt);
    // Runs before the controller picks a velocity, so that choice can depend on GroundingStatus. A
    // ForceUnground made in BeforeCharacterUpdate counts at once; one made later in the step waits
    // for the next grounding.
    UpdateGrounding(*ctl);
    ctl->PostGroundingUpdate(dt);

    glm::quat rotation = transientRotation;
    ctl->UpdateRotation(rotation, dt);
    // A near-zero quaternion holds no direction, so the old rotation stays. From here on
    // CharacterUp follows the new rotation, and Move uses the tilted capsule.
    if (glm::dot(rotation, rotation) > 1e-12f) transientRotation = glm::normalize(rotation);

    glm::vec3 velocity = BaseVelocity;
    ctl->UpdateVelocity(velocity, dt);
    BaseVelocity = velocity;
    Move(*ctl, BaseVelocity * dt);

    // Counted down after grounding has read it: with dt 0.02, a request for 0.1 seconds made
    // between steps skips about five groundings.
    mustUngroundTime = std::max(0.0f, mustUngroundTime - dt);
    ctl->AfterCharacterUpdate(dt);
    WritePose();
}

// --- Grounding ---

void CharacterMotor::UpdateGrounding(ICharacterController& ctl) {
    LastGroundingStatus = GroundingStatus;
    GroundingStatus = CharacterGroundingReport{};
    // Must be read before the flag is cleared on the next line, or a request with no time left
    // would be lost.
    const bool unground = MustUnground();
    mustUngroundRequested = false;
    if (unground) {
        GroundingStatus.snappingPrevented = true;
        return;
    }
    // Standing last step: reach down as far as a step, so walking down stays on the ground.
    const bool maySnap = LastGroundingStatus.isStableOnGround && !LastGroundingStatus.snappingPrevented;
    // After a step in the air the reach is only 0.02, so a falling character is not pulled down to
    // ground half a unit below.
    const float reach = maySnap ? std::max(maxStepHeight, groundTolerance) : groundTolerance;
    const glm::vec3 up = CharacterUp();
    GatherCandidates(ctl, CapsuleBounds(transientPosition)
                              .Union(CapsuleBounds(transientPosition - up * reach))
                              .Expanded(capsuleRadius + 0.02f));  // the axis test looks a radius further down
    GroundProbe probe;
    if (!ProbeGround(transientPosition, reach, probe)) return;
    JudgeStability(transientPosition, reach, probe);

    GroundingStatus.foundAnyGround = true;
    GroundingStatus.isStableOnGround = probe.stable;
    GroundingStatus.groundNormal = probe.normal;
    GroundingStatus.groundPoint = probe.point;
    GroundingStatus.groundCollider.Reset(probe.collider);
    // Leaves the capsule one skin above the ground: a gap of 0.3 lowers it by 0.299, a gap of
    // -0.01 lifts it by 0.011. Unstable ground is reported but never moves the character.
    if (probe.stable) transientPosition -= up * (probe.gap - contactSkin);
    ctl.OnGroundHit(*probe.collider, probe.normal, probe.point);
}

// Casts only the capsule's lower sphere, so the upper body plays no part and callers needing
// clearance must also ask Blocked.
bool CharacterMotor::ProbeGround(const glm::vec3& position, float distance, GroundProbe& out) const {
    glm::vec3 bottom, top;
    CoreSegment(position, bottom, top);
    const glm::vec3 up = CharacterUp();
    bool found = false;
    for (const Candidate& c : candidates) {
        CastResult r;
        // The extra skin makes up for the gap a resting capsule already keeps.
        if (!CastSphere(c.shape, bottom, capsuleRadius, -up, distance + contactSkin, r)) continue;
        float gap = r.distance;
        if (r.startedInside) {
            // Touching already: ground only when it lies beneath (not a wall we lean on).
            if (glm::dot(r.normal, up) <= 0.0f) continue;
            // A cast that starts in contact has no travel to report, so the gap comes from the
            // distance: a centre 0.48 from the surface with radius 0.5 gives -0.02.
            gap = SignedDistance(c.shape, bottom) - capsuleRadius;
        }
        const bool closer = gap < out.gap - 1e-4f;
        // Gaps within 1e-4 of each other count as equal and the flatter surface wins, so the
        // result does not hang on collider order. The first hit is taken whatever out held before.
        const bool flatterTie = gap < out.gap + 1e-4f && glm::dot(r.normal, up) > glm::dot(out.normal, up);
        if (found && !closer && !flatterTie) continue;
        out = {c.collider, gap, r.normal, r.point, false};
        found = true;
    }
    return found;
}

void CharacterMotor::JudgeStability(const glm::vec3& position, float reach, GroundProbe& probe) const {
    probe.stable = false;
    glm::vec3 bottom, top;
    CoreSegment(position, bottom, top);
    const glm::vec3 up = CharacterUp();
    if (glm::dot(probe.normal, up) <= 0.0f) return;  // a wall or an overhang
    // Standable ground must also lie under the character's axis, else it hangs over a ledge. A surface of
    // slope θ under a resting sphere lies radius / cos θ below its centre.
    CastResult below;
    bool found = false;
    // A slope θ puts the surface radius / cos θ below the centre, which is two radii at 60
    // degrees, the default limit.
    const float maxDrop = 2.0f * capsuleRadius + reach + 0.01f;
    for (const Candidate& c : candidates) {
        CastResult r;
        // Radius 0 makes this a plain ray down the axis. A collider that already contains the
        // start offers no surface below it and is skipped.
        if (!CastSphere(c.shape, bottom, 0.0f, -up, maxDrop, r) || r.startedInside) continue;
        if (found && r.distance >= below.distance) continue;
        below = r;
        found = true;
    }
    if (!found || !IsStableOnNormal(below.normal)) return;
    // On flat ground with radius 0.5 and reach 0.02 the surface may lie up to 0.53 below the
    // sphere's centre; a floor two units down past a ledge fails.
    if (below.distance > capsuleRadius / glm::dot(below.normal, up) + reach + 0.01f) return;
    probe.stable = true;
    // On a step's edge the contact leans outward; the ground under the axis gives the walking plane.
    if (!IsStableOnNormal(probe.normal)) probe.normal = below.normal;
}

// --- Movement ---

void CharacterMotor::Move(ICharacterController& ctl, glm::vec3 displacement) {
    const float length = glm::length(displacement);
    // With radius 0.5, a displacement of 1.2 gives ceil(4.8) = 5 pieces of 0.24. The minimum of
    // one keeps a motionless character resolving overlaps, so something that moved into it still
    // pushes it out.
    const int substeps = std::clamp(static_cast<int>(std::ceil(length / (0.5f * capsuleRadius))), 1, maxSubsteps);
    const bool grounded = GroundingStatus.isStableOnGround;
    // The margin includes maxStepHeight because TryStepUp tests the capsule lifted by that much.
    GatherCandidates(ctl, CapsuleBounds(transientPosition)
                              .Union(CapsuleBounds(transientPosition + displacement))
                              .Expanded(maxStepHeight + capsuleRadius + 0.02f));
    glm::vec3 position = transientPosition;
    glm::vec3 remaining = displacement;
    for (int i = 0; i < substeps; ++i) {
        // Splits what is left rather than the original displacement, since Deflect may have
        // shortened or turned it during earlier substeps.
        const glm::vec3 piece = remaining / static_cast<float>(substeps - i);
        remaining -= piece;
        const glm::vec3 from = position;
        position += piece;
        ResolvePenetrations(ctl, from, piece, grounded, position, remaining);
    }
    transientPosition = position;
}

void CharacterMotor::ResolvePenetrations(ICharacterController& ctl, const glm::vec3& from, const glm::vec3& piece,
                                         bool grounded, glm::vec3& position, glm::vec3& remaining) {
    bool triedStep = false;
    // A push out of one surface can press the capsule into another, as in a corner, so passes
    // repeat until one finds no overlap or the limit is reached. The core segment is recomputed
    // per candidate because each push moves the position.
    for (int iteration = 0; iteration < maxResolveIterations; ++iteration) {
        bool pushed = false;
        for (const Candidate& c : candidates) {
            glm::vec3 bottom, top;
            CoreSegment(position, bottom, top);
            const SegmentContact contact = SegmentDistance(c.shape, bottom, top);
            const float depth = capsuleRadius - contact.distance;
            if (depth <= penetrationEpsilon) continue;
            const bool stable = IsStableOnNormal(contact.normal);
            if (grounded && !stable && !triedStep && maxStepHeight > 0.0f) {
                // One attempt per substep is enough: from and piece do not change between passes,
                // so a second try would give the same answer.
                triedStep = true;
                glm::vec3 landing;
                if (TryStepUp(from, piece, landing)) {
                    position = landing;
                    // TryStepUp has already checked the landing for overlaps. Velocity and
                    // remaining travel stay as they were, so a step does not slow the character.
                    return;
                }
            }
            // Pushes one skin beyond contact, so a depth of 0.02 moves it 0.021 and the next pass
            // no longer sees this surface.
            position += contact.normal * (depth + contactSkin);
            pushed = true;
            Deflect(contact.normal, stable, grounded, remaining);
            // Going back along the normal from the segment by the contact distance gives the point
            // on the collider's surface. The same collider can be reported several times in a
            // step.
            ctl.OnMovementHit(*c.collider, contact.normal, contact.segmentPoint - contact.normal * contact.distance,
                              stable);
        }
        if (!pushed) return;
    }
}

void CharacterMotor::Deflect(glm::vec3 normal, bool stable, bool grounded, glm::vec3& remaining) {
    // On the ground, walls and too-steep slopes block like upright walls, so they cannot be climbed.
    if (grounded && !stable) {
        const glm::vec3 up = CharacterUp();
        const glm::vec3 flat = normal - up * glm::dot(normal, up);
        // A ceiling facing straight down has no sideways part, so it keeps its own normal.
        if (glm::dot(flat, flat) > 1e-8f) normal = glm::normalize(flat);
    }
    const float intoVelocity = glm::dot(BaseVelocity, normal);
    // Removes only the part heading into the surface: (3,0,4) against normal (-1,0,0) becomes
    // (0,0,4). Motion already leaving the surface is untouched.
    if (intoVelocity < 0.0f) BaseVelocity -= normal * intoVelocity;
    // The travel left needs the same cut as the velocity, or later substeps would press into the
    // surface again.
    const float intoRemaining = glm::dot(remaining, normal);
    if (intoRemaining < 0.0f) remaining -= normal * intoRemaining;
}

// Tries the move as up, across, then down, and fills landing before its last checks, so callers
// may use it only on true. For a ledge 0.4 high and a step height of 0.5, the gap after the lift
// is 0.1 and the feet end at 0.401.
bool CharacterMotor::TryStepUp(const glm::vec3& from, const glm::vec3& piece, glm::vec3& landing) const {
    const glm::vec3 up = CharacterUp();
    const glm::vec3 across = piece - up * glm::dot(piece, up);
    if (glm::dot(across, across) < 1e-12f) return false;
    const glm::vec3 raised = from + up * maxStepHeight;
    if (Blocked(raised)) return false;  // no headroom
    const glm::vec3 moved = raised + across;
    if (Blocked(moved)) return false;  // taller than a step: a wall
    GroundProbe probe;
    if (!ProbeGround(moved, maxStepHeight, probe)) return false;
    // The round bottom could rest on the edge of something taller; what it stands on must be low enough.
    if (glm::dot(probe.point - from, up) > maxStepHeight) return false;
    landing = moved - up * (probe.gap - contactSkin);
    // Judged at the landing, not at the raised position, because the drop allowed under the axis
    // is measured from where the capsule will stand.
    JudgeStability(landing, maxStepHeight, probe);
    if (!probe.stable) return false;
    // The probe followed only the lower sphere, so the whole capsule is tested once more where it
    // would end up.
    return !Blocked(landing);
}

}  // namespace engine
