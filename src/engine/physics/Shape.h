#pragma once
// World-space convex shapes and the exact tests the physics world is built from.
//
// Index: Bounds (axis-aligned box) · Shape (oriented box or capsule; a sphere is a capsule of zero length)
// · SignedDistance / SurfaceNormal (point) · SegmentDistance (swept-sphere core of the character capsule)
// · Overlaps (shape pairs) · CastSphere (a moving sphere or, with radius 0, a ray).
#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box, as centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half-size on each axis, ≥ 0

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        const glm::vec3 d = glm::abs(o.center - center);
        const glm::vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    Bounds Expanded(float margin) const { return {center, extents + glm::vec3(margin)}; }
    Bounds Union(const Bounds& o) const { return FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }
};

struct Shape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Capsule;
    // Box: centre, unit axes (the columns) and half-size along each axis.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    // Capsule: the core segment a–b and the radius around it (a == b for a sphere).
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    static Shape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static Shape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static Shape Sphere(const glm::vec3& center, float radius) { return Capsule(center, center, radius); }
};

Bounds ShapeBounds(const Shape& shape);

// Distance from p to the surface; negative inside.
float SignedDistance(const Shape& shape, const glm::vec3& p);
// Unit direction in which the signed distance grows fastest at p (the outward normal of the nearest surface).
glm::vec3 SurfaceNormal(const Shape& shape, const glm::vec3& p);

struct SegmentContact {
    float distance = 0.0f;         // smallest signed distance from the segment to the shape
    glm::vec3 normal{0, 1, 0};     // pushing the segment along this separates it fastest
    glm::vec3 segmentPoint{0.0f};  // the segment's point nearest the shape
};
// The segment a–b against the shape. A capsule of radius r penetrates when distance < r.
SegmentContact SegmentDistance(const Shape& shape, const glm::vec3& a, const glm::vec3& b);

// True when the shapes touch or intersect.
bool Overlaps(const Shape& first, const Shape& second);

struct CastResult {
    float distance = 0.0f;      // travel until first touch, in [0, maxDistance]
    glm::vec3 normal{0, 1, 0};  // surface normal at the touch, pointing toward the moving sphere
    glm::vec3 point{0.0f};      // the touch point on the shape's surface
    bool startedInside = false; // the sphere already touched the shape at the start (distance 0)
};
// Moves a sphere of the given radius (0 for a ray) from origin along the unit direction.
bool CastSphere(const Shape& shape, const glm::vec3& origin, float radius, const glm::vec3& direction,
                float maxDistance, CastResult& out);

// Closest points of two segments; s and t are the parameters on p1–q1 and p2–q2.
void ClosestPointsOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& c1, glm::vec3& c2);
glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

}  // namespace engine
