#include "app/render/PrimitiveGeometry.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlices = 20;          // around the round shapes
constexpr int kSphereStacks = 12;    // pole to pole
constexpr int kCapStacks = 5;        // per capsule half-sphere
constexpr float kRadius = 0.5f;
constexpr int kPlaneCells = 16;      // per side of the plane

// A point of a lathe profile: distance from the Y axis, height, and the normal in the (radial, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

class Builder {
public:
    explicit Builder(PrimitiveGeometry& g) : geo(g) {}

    void Begin(engine::PrimitiveShape shape) {
        current = &geo.ranges[static_cast<size_t>(ShapeIndex(shape))];
        current->firstIndex = static_cast<uint32_t>(geo.indices.size());
        current->baseVertex = static_cast<int32_t>(geo.vertices.size());
    }
    void End() { current->indexCount = static_cast<uint32_t>(geo.indices.size()) - current->firstIndex; }

    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
        geo.vertices.push_back({p, n});
        return static_cast<uint32_t>(geo.vertices.size()) - static_cast<uint32_t>(current->baseVertex) - 1;
    }
    uint32_t NextIndex() const {
        return static_cast<uint32_t>(geo.vertices.size()) - static_cast<uint32_t>(current->baseVertex);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { geo.indices.insert(geo.indices.end(), {a, b, c}); }

    // A square face of half size `half` around centre, spanned by u and v with u × v = normal.
    void Quad(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float half) {
        glm::vec3 n = glm::cross(u, v);
        uint32_t a = Vertex(centre + (-u - v) * half, n);
        uint32_t b = Vertex(centre + (u - v) * half, n);
        uint32_t c = Vertex(centre + (u + v) * half, n);
        uint32_t d = Vertex(centre + (-u + v) * half, n);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Rings of the profile (top to bottom) swept around Y; the seam column is duplicated.
    void Lathe(const std::vector<ProfilePoint>& profile) {
        const uint32_t first = NextIndex();
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= kSlices; ++j) {
                float a = 2.0f * kPi * static_cast<float>(j) / kSlices;
                float s = std::sin(a), c = std::cos(a);
                Vertex({p.radius * s, p.y, p.radius * c},
                       glm::normalize(glm::vec3(p.normalRadial * s, p.normalY, p.normalRadial * c)));
            }
        }
        const uint32_t row = kSlices + 1;
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            for (uint32_t j = 0; j < static_cast<uint32_t>(kSlices); ++j) {
                uint32_t a = first + static_cast<uint32_t>(k) * row + j, b = a + 1;
                uint32_t c = a + row, d = c + 1;
                if (profile[k].radius > 0.0f) Triangle(a, c, b);      // skip the slivers at a pole
                if (profile[k + 1].radius > 0.0f) Triangle(b, c, d);
            }
        }
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float y, float facing) {
        glm::vec3 n(0.0f, facing, 0.0f);
        uint32_t centre = Vertex({0.0f, y, 0.0f}, n);
        for (int j = 0; j <= kSlices; ++j) {
            float a = 2.0f * kPi * static_cast<float>(j) / kSlices;
            Vertex({kRadius * std::sin(a), y, kRadius * std::cos(a)}, n);
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(kSlices); ++j) {
            if (facing > 0.0f) Triangle(centre, centre + 1 + j, centre + 2 + j);
            else Triangle(centre, centre + 2 + j, centre + 1 + j);
        }
    }

private:
    PrimitiveGeometry& geo;
    MeshRange* current = nullptr;
};

// Quarter circle of the given radius around centreY, from polar angle phi0 to phi1 (0 = straight up).
void AppendArc(std::vector<ProfilePoint>& out, float centreY, float phi0, float phi1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float phi = phi0 + (phi1 - phi0) * static_cast<float>(i) / static_cast<float>(steps);
        float s = std::sin(phi), c = std::cos(phi);
        out.push_back({kRadius * s, centreY + kRadius * c, s, c});
    }
}

void BuildBox(Builder& b) {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    b.Quad(x * 0.5f, y, z, 0.5f);
    b.Quad(-x * 0.5f, z, y, 0.5f);
    b.Quad(y * 0.5f, z, x, 0.5f);
    b.Quad(-y * 0.5f, x, z, 0.5f);
    b.Quad(z * 0.5f, x, y, 0.5f);
    b.Quad(-z * 0.5f, y, x, 0.5f);
}

void BuildSphere(Builder& b) {
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.0f, 0.0f, kPi, kSphereStacks);
    profile.back().radius = 0.0f;
    b.Lathe(profile);
}

void BuildCapsule(Builder& b) {
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.0f, 0.5f * kPi, kCapStacks);
    AppendArc(profile, -0.5f, 0.5f * kPi, kPi, kCapStacks);  // its first ring starts the straight side
    profile.back().radius = 0.0f;
    b.Lathe(profile);
}

void BuildCylinder(Builder& b) {
    b.Lathe({{kRadius, 1.0f, 1.0f, 0.0f}, {kRadius, -1.0f, 1.0f, 0.0f}});
    b.Disc(1.0f, 1.0f);
    b.Disc(-1.0f, -1.0f);
}

// Tessellated although flat: lighting and fog are worked out per vertex, and a scaled-up ground would
// otherwise get them from four far-apart corners.
void BuildPlane(Builder& b) {
    const glm::vec3 n(0.0f, 1.0f, 0.0f);
    const uint32_t first = b.NextIndex();
    for (int z = 0; z <= kPlaneCells; ++z)
        for (int x = 0; x <= kPlaneCells; ++x)
            b.Vertex({-5.0f + 10.0f * static_cast<float>(x) / kPlaneCells, 0.0f,
                      -5.0f + 10.0f * static_cast<float>(z) / kPlaneCells},
                     n);
    const uint32_t row = kPlaneCells + 1;
    for (uint32_t z = 0; z < static_cast<uint32_t>(kPlaneCells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(kPlaneCells); ++x) {
            uint32_t a = first + z * row + x, c = a + row;
            // Seen from above (+Y), x then z turns counter-clockwise in a right-handed frame: a, c, a+1.
            b.Triangle(a, c, a + 1);
            b.Triangle(a + 1, c, c + 1);
        }
}

}  // namespace

PrimitiveGeometry BuildPrimitiveGeometry() {
    PrimitiveGeometry geo;
    Builder b(geo);
    using engine::PrimitiveShape;
    const std::pair<PrimitiveShape, void (*)(Builder&)> shapes[] = {
        {PrimitiveShape::Box, BuildBox},           {PrimitiveShape::Sphere, BuildSphere},
        {PrimitiveShape::Capsule, BuildCapsule},   {PrimitiveShape::Cylinder, BuildCylinder},
        {PrimitiveShape::Plane, BuildPlane},
    };
    for (const auto& [shape, build] : shapes) {
        b.Begin(shape);
        build(b);
        b.End();
    }
    return geo;
}

}  // namespace app
