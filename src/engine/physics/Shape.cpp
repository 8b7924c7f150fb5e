/*
 * Answers distance, overlap and sweep questions for oriented boxes and capsules. SignedDistance is
 * the base: boxes are measured in their own axes, capsules as a core segment less a radius.
 * Because that distance is convex along a straight line, segment-to-box distance and sphere casts
 * both reduce to one-dimensional searches over it. A cast first clips its travel to the shape's
 * swollen bounds, then finds a touching travel, then bisects back to first contact. The functions
 * share no state.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float tinyLength = 1e-7f;
constexpr float goldenRatioInverse = 0.6180339887f;

// The transpose undoes the rotation only because the axes are unit length and at right angles.
glm::vec3 BoxLocal(const Shape& box, const glm::vec3& p) { return glm::transpose(box.axes) * (p - box.center); }

float BoxDistanceLocal(const glm::vec3& local, const glm::vec3& half) {
    // q is how far the point lies beyond each face. For half sizes of 1, (2, 0, 0) gives 1
    // outside; (0.5, 0, 0) gives q = (-0.5, -1, -1), so the largest entry, -0.5, is the depth to
    // the nearest face.
    const glm::vec3 q = glm::abs(local) - half;
    const float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
    const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    return outside + inside;
}

// Any unit vector at right angles to v (v need not be normalised); up when v is degenerate.
glm::vec3 Perpendicular(const glm::vec3& v) {
    if (glm::dot(v, v) < tinyLength * tinyLength) return {0, 1, 0};
    // A helper nearly parallel to v would make the cross product vanish, so steep vectors use x
    // instead of y. The double cross keeps the helper's part at right angles to v.
    const glm::vec3 helper = std::abs(v.y) < 0.9f * glm::length(v) ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(glm::cross(v, helper), v));
}

// Minimum of a convex function on [0, 1], by golden-section search; checks both ends as well.
template <class F>
float MinimiseOnUnitInterval(const F& f, float& bestValue) {
    float lo = 0.0f, hi = 1.0f;
    // The probes start near 0.382 and 0.618. If c is lower, the minimum can't lie beyond d, so the
    // interval becomes [0, 0.618] and the old c lands where the new d belongs; each round thus
    // costs one evaluation. Forty rounds leave a width of about 4e-9.
    float c = hi - (hi - lo) * goldenRatioInverse, d = lo + (hi - lo) * goldenRatioInverse;
    float fc = f(c), fd = f(d);
    for (int i = 0; i < 40; ++i) {
        if (fc < fd) {
            hi = d;
            d = c;
            fd = fc;
            c = hi - (hi - lo) * goldenRatioInverse;
            fc = f(c);
        } else {
            lo = c;
            c = d;
            fc = fd;
            d = lo + (hi - lo) * goldenRatioInverse;
            fd = f(d);
        }
    }
    float best = fc < fd ? c : d;
    bestValue = std::min(fc, fd);
    for (float end : {0.0f, 1.0f}) {
        const float v = f(end);
        if (v < bestValue) {
            bestValue = v;
            best = end;
        }
    }
    return best;
}

// Some travel in [lo, hi] where the convex gap is ≤ 0, or −1 when the minimum stays above 0.
template <class F>
float FirstTouchByGoldenSection(const F& gap, float lo, float hi) {
    float a = lo, b = hi;
    float c = b - (b - a) * goldenRatioInverse, d = a + (b - a) * goldenRatioInverse;
    float fc = gap(c), fd = gap(d);
    // Grows with the travel because float spacing does; a hi of 100 stops at a width of 1e-4.
    const float tolerance = 1e-6f * std::max(1.0f, hi);
    for (int i = 0; i < 64 && b - a > tolerance; ++i) {
        // Any touching travel will do, since CastSphere bisects back to the first touch.
        if (fc <= 0.0f || fd <= 0.0f) break;
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (b - a) * goldenRatioInverse;
            fc = gap(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (b - a) * goldenRatioInverse;
            fd = gap(d);
        }
    }
    if (fc <= 0.0f) return c;
    if (fd <= 0.0f) return d;
    return -1.0f;
}

bool BoxesOverlap(const Shape& a, const Shape& b) {
    const glm::vec3 t = b.center - a.center;
    // Two boxes are apart exactly when one of 15 axes separates them: three face axes each and
    // nine edge cross products. The axis needn't be unit length, as both sides of the comparison
    // scale with it. Aligned boxes with half sizes of 1 and centres 2 apart compare 2 > 2, so
    // touching counts as overlap.
    auto separated = [&](const glm::vec3& axis) {
        if (glm::dot(axis, axis) < 1e-10f) return false;  // parallel edges: covered by the face axes
        float ra = 0.0f, rb = 0.0f;
        for (int k = 0; k < 3; ++k) {
            ra += a.halfExtents[k] * std::abs(glm::dot(a.axes[k], axis));
            rb += b.halfExtents[k] * std::abs(glm::dot(b.axes[k], axis));
        }
        return std::abs(glm::dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

// Entry and exit of the line origin + s·direction through the box, over all s.
bool LineThroughBounds(const glm::vec3& origin, const glm::vec3& direction, const Bounds& bounds, float& enter,
                       float& exit) {
    enter = -std::numeric_limits<float>::infinity();
    exit = std::numeric_limits<float>::infinity();
    const glm::vec3 lo = bounds.Min(), hi = bounds.Max();
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this slab would divide by about zero; it is either within the slab
        // for its whole length or misses the box.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / direction[i];
        float t2 = (hi[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        // Keeps the latest entry and the earliest exit: x over [4, 6] and y over [1, 5] leave [4,
        // 5].
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

Shape Shape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = glm::max(halfExtents, glm::vec3(0.0f));
    return s;
}

Shape Shape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(radius, 0.0f);
    return s;
}

Bounds ShapeBounds(const Shape& s) {
    if (s.kind == Shape::Kind::Box) {
        // Each axis adds its absolute reach. Half sizes of 1 turned 45° about y give 0.707 +
        // 0.707, about 1.414, on x and z.
        const glm::vec3 e = glm::abs(s.axes[0]) * s.halfExtents.x + glm::abs(s.axes[1]) * s.halfExtents.y +
                            glm::abs(s.axes[2]) * s.halfExtents.z;
        return {s.center, e};
    }
    const glm::vec3 r(s.radius);
    return Bounds::FromMinMax(glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r);
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < tinyLength * tinyLength) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

void ClosestPointsOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float eps = tinyLength * tinyLength;
    float s = 0.0f, t = 0.0f;
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float bb = glm::dot(d1, d2);
            const float denom = a * e - bb * bb;
            // For parallel segments denom is near zero and many pairs can be equally close, so s
            // starts at 0 and t follows from it.
            s = denom > eps ? std::clamp((bb * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (bb * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                // Clamping t moves the point on the second segment, so s is solved again for that
                // end. From (0,0,0)–(4,0,0) to (1,3,0)–(1,1,0), t comes out as 1.5, becomes 1, and
                // s is (0 + 4) / 16 = 0.25.
                t = 1.0f;
                s = std::clamp((bb - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

float SignedDistance(const Shape& s, const glm::vec3& p) {
    if (s.kind == Shape::Kind::Box) return BoxDistanceLocal(BoxLocal(s, p), s.halfExtents);
    return glm::length(p - ClosestPointOnSegment(s.a, s.b, p)) - s.radius;
}

glm::vec3 SurfaceNormal(const Shape& s, const glm::vec3& p) {
    if (s.kind == Shape::Kind::Box) {
        const glm::vec3 local = BoxLocal(s, p);
        const glm::vec3 q = glm::abs(local) - s.halfExtents;
        glm::vec3 n(0.0f);
        // A point exactly on the surface takes the inside branch: its offset from the clamped
        // point is zero and can't be normalised.
        if (q.x > 0.0f || q.y > 0.0f || q.z > 0.0f) {
            n = glm::normalize(local - glm::clamp(local, -s.halfExtents, s.halfExtents));
        } else {
            // Inside: out through the nearest face.
            const int axis = (q.x >= q.y && q.x >= q.z) ? 0 : (q.y >= q.z ? 1 : 2);
            n[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
        }
        return s.axes * n;
    }
    const glm::vec3 d = p - ClosestPointOnSegment(s.a, s.b, p);
    const float len = glm::length(d);
    return len > tinyLength ? d / len : Perpendicular(s.b - s.a);
}

SegmentContact SegmentDistance(const Shape& s, const glm::vec3& a, const glm::vec3& b) {
    SegmentContact c;
    if (s.kind == Shape::Kind::Capsule) {
        glm::vec3 onSegment, onShape;
        ClosestPointsOnSegments(a, b, s.a, s.b, onSegment, onShape);
        const glm::vec3 d = onSegment - onShape;
        const float len = glm::length(d);
        c.distance = len - s.radius;
        c.segmentPoint = onSegment;
        if (len > tinyLength) {
            c.normal = d / len;
        } else {
            // The cores cross: push out sideways from the shape's core, away from the segment's middle.
            glm::vec3 away = (a + b) * 0.5f - onShape;
            const glm::vec3 axis = s.b - s.a;
            if (glm::dot(axis, axis) > tinyLength) away -= axis * (glm::dot(away, axis) / glm::dot(axis, axis));
            c.normal = glm::dot(away, away) > tinyLength * tinyLength ? glm::normalize(away) : Perpendicular(axis);
        }
        return c;
    }
    // Box: the signed distance is convex along the segment, so its minimum is found by a 1-D search.
    const glm::vec3 ab = b - a;
    float best = 0.0f;
    float value = 0.0f;
    if (glm::dot(ab, ab) < tinyLength * tinyLength) {
        value = SignedDistance(s, a);
    } else {
        best = MinimiseOnUnitInterval([&](float t) { return SignedDistance(s, a + ab * t); }, value);
    }
    c.segmentPoint = a + ab * best;
    c.distance = value;
    c.normal = SurfaceNormal(s, c.segmentPoint);
    return c;
}

bool Overlaps(const Shape& first, const Shape& second) {
    const bool firstBox = first.kind == Shape::Kind::Box, secondBox = second.kind == Shape::Kind::Box;
    if (firstBox && secondBox) return BoxesOverlap(first, second);
    if (!firstBox && !secondBox) {
        glm::vec3 c1, c2;
        ClosestPointsOnSegments(first.a, first.b, second.a, second.b, c1, c2);
        const float reach = first.radius + second.radius;
        return glm::dot(c1 - c2, c1 - c2) <= reach * reach;
    }
    const Shape& box = firstBox ? first : second;
    const Shape& capsule = firstBox ? second : first;
    return SegmentDistance(box, capsule.a, capsule.b).distance <= capsule.radius;
}

bool CastSphere(const Shape& shape, const glm::vec3& origin, float radius, const glm::vec3& direction,
                float maxDistance, CastResult& out) {
    auto gap = [&](float s) { return SignedDistance(shape, origin + direction * s) - radius; };
    const float startGap = gap(0.0f);
    if (startGap <= 0.0f) {
        out.startedInside = true;
        out.distance = 0.0f;
        out.normal = SurfaceNormal(shape, origin);
        out.point = origin - out.normal * (startGap + radius);
        return true;
    }
    float enter = 0.0f, exit = 0.0f;
    // The sphere's centre can only touch the shape inside its bounds grown by the radius, which
    // limits the search to a finite stretch.
    if (!LineThroughBounds(origin, direction, ShapeBounds(shape).Expanded(radius), enter, exit)) return false;
    float lo = std::max(enter, 0.0f), hi = std::min(exit, maxDistance);
    if (lo > hi) return false;

    // Find any travel with the sphere touching; the gap is convex in the travel, so the first touch lies
    // between the last free travel and that one.
    float free = 0.0f, touching = -1.0f;
    // free stays 0 here, which the start test has shown to be clear of the shape.
    if (gap(lo) <= 0.0f) {
        touching = lo;
    } else {
        free = lo;
        // When the end is clear too, the path may still pass through in between, so the gap is
        // searched for a touching travel.
        touching = gap(hi) <= 0.0f ? hi : FirstTouchByGoldenSection(gap, lo, hi);
        if (touching < 0.0f) return false;
    }
    // free keeps a positive gap and touching doesn't. Beyond a travel of about 16, neighbouring
    // floats lie further apart than 1e-6, so the round limit can be what ends the loop.
    for (int i = 0; i < 60 && touching - free > 1e-6f; ++i) {
        const float mid = (free + touching) * 0.5f;
        if (gap(mid) <= 0.0f) touching = mid;
        else free = mid;
    }
    // The last free travel is reported. A sphere of radius 0.5 sent along x at a box face at x = 5
    // stops at about 4.5, and the point lands on x = 5.
    const glm::vec3 at = origin + direction * free;
    out.startedInside = false;
    out.distance = free;
    out.normal = SurfaceNormal(shape, at);
    out.point = at - out.normal * SignedDistance(shape, at);
    return true;
}

}  // namespace engine
