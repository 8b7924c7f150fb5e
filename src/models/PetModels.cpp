/*
 * Makes a pet twice from the same PetDef: as a 3D creature of primitive meshes and as a flat icon
 * of 2D shapes. BuildPetModel draws the icon first, then returns it with a build function that
 * calls BuildCreature for each copy, and every copy's Pet component receives that same icon. Both
 * forms choose their parts by the ears and extra names and by rank, so a new look or rank has to
 * be handled in both. The creature faces +x, with its left and right sides along z.
 */
#include "models/PetModels.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ParticleEffect.h"
#include "models/MeshParts.h"
#include "pets/Pet.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Scene;
using Kind = engine::IconShape::Kind;

constexpr glm::vec4 kGold{1.0f, 0.82f, 0.15f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The tilt about z acts first, then the one about x.
glm::quat Tilt(float aboutX, float aboutZ) {
    return glm::angleAxis(glm::radians(aboutX), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(aboutZ), glm::vec3(0, 0, 1));
}

// Any name other than "none", "round" or "long" gets the box-shaped ear, whereas IconEars draws
// nothing for a name it doesn't know.
void Ears(Scene& scene, engine::Transform* head, const PetLookDef& look, const engine::Material& outer) {
    if (look.ears == "none") return;
    for (float side : {-1.0f, 1.0f}) {
        if (look.ears == "round") {
            Mesh(scene, "Ear", head, PrimitiveShape::Sphere, {0.0f, 0.42f, side * 0.3f}, glm::vec3(0.26f), outer);
        } else {
            const bool longEar = look.ears == "long";
            GameObject& ear = Mesh(scene, "Ear", head, longEar ? PrimitiveShape::Capsule : PrimitiveShape::Box,
                                   {0.0f, longEar ? 0.62f : 0.46f, side * 0.25f},
                                   longEar ? glm::vec3(0.14f, 0.55f, 0.1f) : glm::vec3(0.08f, 0.3f, 0.2f), outer);
            // The sign follows the side, so both ears lean outwards by 18 degrees.
            ear.transform().localRotation = Tilt(side * 18.0f, 0.0f);
        }
    }
}

void Extra(Scene& scene, engine::Transform* root, engine::Transform* head, const PetLookDef& look,
           const engine::Material& body, const engine::Material& accent) {
    if (look.extra == "wings") {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& wing = Mesh(scene, "Wing", root, PrimitiveShape::Sphere, {-0.05f, 0.18f, side * 0.42f},
                                    {0.42f, 0.06f, 0.5f}, accent);
            // The negated side raises the outer edge of each wing, and the 10 degrees lift its
            // front.
            wing.transform().localRotation = Tilt(side * -25.0f, 10.0f);
        }
    } else if (look.extra == "horns") {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& horn = Mesh(scene, "Horn", head, PrimitiveShape::Capsule, {0.12f, 0.45f, side * 0.16f},
                                    {0.09f, 0.32f, 0.09f}, accent);
            // Horns spread outwards by 15 degrees and lean 20 degrees forward, towards +x.
            horn.transform().localRotation = Tilt(side * 15.0f, -20.0f);
        }
    } else {
        // The fallback: every extra other than wings and horns gets a tail.
        GameObject& tail = Mesh(scene, "Tail", root, PrimitiveShape::Capsule, {-0.5f, 0.15f, 0.0f},
                                {0.14f, 0.5f, 0.14f}, body);
        tail.transform().localRotation = Tilt(0.0f, 55.0f);
        // The uneven scale undoes the tail's own stretch: 1.3 x 0.14 is about 0.18 across and 0.4
        // x 0.5 = 0.2 along, so the tip looks nearly round.
        Mesh(scene, "TailTip", &tail.transform(), PrimitiveShape::Sphere, {0.0f, 0.55f, 0.0f}, glm::vec3(1.3f, 0.4f, 1.3f),
             accent);
    }
}

void Crown(Scene& scene, engine::Transform* head) {
    const engine::Material gold = Plain(kGold, 0.8f);
    Mesh(scene, "Crown", head, PrimitiveShape::Cylinder, {0.0f, 0.5f, 0.0f}, {0.42f, 0.1f, 0.42f}, gold);
    for (int i = 0; i < 4; ++i) {
        // Points sit at 45, 135, 225 and 315 degrees. At radius 0.17 the first lands at x = z =
        // 0.12.
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        Mesh(scene, "CrownPoint", head, PrimitiveShape::Sphere,
             {0.17f * std::cos(angle), 0.62f, 0.17f * std::sin(angle)}, glm::vec3(0.09f), gold);
    }
}

void Sparkle(GameObject& go) {
    auto& fx = go.AddComponent<engine::ParticleEffect>();
    fx.loop = true;
    fx.rate = 12.0f;
    fx.lifetime = 0.8f;
    fx.startSpeed = 0.4f;
    fx.spread = 1.0f;
    fx.startSize = 0.1f;
    fx.shapeRadius = 0.4f;
    // The positive y pull makes the sparks drift upwards, while the end colour's zero alpha fades
    // them out.
    fx.gravity = {0.0f, 0.6f, 0.0f};
    fx.startColor = kGold;
    fx.endColor = {1.0f, 1.0f, 0.7f, 0.0f};
}

GameObject& BuildCreature(Scene& scene, engine::Transform* parent, const PetDef& pet, const PetIcon& icon) {
    const PetLookDef& look = pet.look;
    // Rank 2 adds a glow, a crown and sparkles; rank 1 adds only a collar; any other rank stays
    // plain.
    const bool legendary = pet.rank == 2;
    const engine::Material body = Plain(look.body, legendary ? 0.35f : 0.0f);
    const engine::Material accent = Plain(look.accent, legendary ? 0.35f : 0.0f);
    const engine::Material eye = Plain(look.eyes);

    GameObject& root = scene.CreateObject("Pet" + std::to_string(pet.indexPet), parent);
    GameObject& model = scene.CreateObject("Model", &root.transform());
    // The size goes on the inner model and not on the root, so the root keeps its own scale and
    // the sparkles attached there are not tied to look.size. A size of 1 gives 0.55, which makes
    // the 0.85 body about 0.47 long.
    model.transform().localScale = glm::vec3(0.55f * look.size);
    engine::Transform* m = &model.transform();
    Mesh(scene, "Body", m, PrimitiveShape::Sphere, {0.0f, 0.0f, 0.0f}, {0.85f, 0.62f, 0.62f}, body);
    Mesh(scene, "Belly", m, PrimitiveShape::Sphere, {0.12f, -0.08f, 0.0f}, {0.6f, 0.45f, 0.5f}, accent);
    GameObject& head = Mesh(scene, "Head", m, PrimitiveShape::Sphere, {0.42f, 0.35f, 0.0f}, glm::vec3(0.6f), body);
    engine::Transform* h = &head.transform();
    // Children of the head are in its unit-sphere space (scale 0.6), so offsets are in head radii × 2.
    Mesh(scene, "Muzzle", h, PrimitiveShape::Sphere, {0.4f, -0.12f, 0.0f}, {0.35f, 0.3f, 0.45f}, accent);
    for (float side : {-1.0f, 1.0f}) {
        Mesh(scene, "Eye", h, PrimitiveShape::Sphere, {0.4f, 0.1f, side * 0.2f}, glm::vec3(0.17f), eye);
        // Slightly further forward and higher than the eye, so the glint shows on its surface and
        // isn't buried inside.
        Mesh(scene, "Glint", h, PrimitiveShape::Sphere, {0.47f, 0.15f, side * 0.19f}, glm::vec3(0.06f), Plain(kWhite, 0.6f));
        Mesh(scene, "Foot", m, PrimitiveShape::Sphere, {0.15f, -0.3f, side * 0.2f}, {0.24f, 0.14f, 0.2f}, accent);
    }
    Ears(scene, h, look, body);
    Extra(scene, m, h, look, body, accent);
    if (legendary) {
        Crown(scene, h);
        Sparkle(root);
    } else if (pet.rank == 1) {
        Mesh(scene, "Collar", m, PrimitiveShape::Cylinder, {0.32f, 0.18f, 0.0f}, {0.5f, 0.06f, 0.5f},
             Plain({0.9f, 0.15f, 0.2f, 1.0f}));
    }
    root.AddComponent<Pet>().icon = icon;
    return root;
}

// Icon coordinates run from 0 to 1 with y pointing down, so ears have small y values. Each accent
// shape is added after its body-coloured one, to lie inside it.
void IconEars(engine::IconShapes& out, const PetLookDef& look) {
    for (float side : {-1.0f, 1.0f}) {
        // The two ears mirror about the middle, at x = 0.26 and 0.74.
        const float x = 0.5f + side * 0.24f;
        if (look.ears == "round") {
            out.push_back({Kind::Circle, look.body, {x, 0.26f}, {}, {}, 0.11f});
            out.push_back({Kind::Circle, look.accent, {x, 0.26f}, {}, {}, 0.06f});
        } else if (look.ears == "pointy") {
            // The tip shifts outwards with the side: 0.20 on the left and 0.80 on the right.
            out.push_back({Kind::Triangle, look.body, {x - 0.11f, 0.38f}, {x + side * 0.06f, 0.08f}, {x + 0.11f, 0.38f}});
            out.push_back({Kind::Triangle, look.accent, {x - 0.05f, 0.34f}, {x + side * 0.04f, 0.17f}, {x + 0.05f, 0.34f}});
        } else if (look.ears == "long") {
            out.push_back({Kind::Ellipse, look.body, {x, 0.2f}, {0.07f, 0.17f}});
            out.push_back({Kind::Ellipse, look.accent, {x, 0.22f}, {0.035f, 0.12f}});
        }
    }
}

}  // namespace

// Shapes are listed from back to front: wings, ears, face, then horns, muzzle and eyes, with the
// rank 2 ring and crown last. Moving an entry changes what covers what.
PetIcon BuildPetIcon(const PetDef& pet) {
    const PetLookDef& look = pet.look;
    engine::IconShapes shapes;
    if (look.extra == "wings")
        for (float side : {-1.0f, 1.0f})
            shapes.push_back({Kind::Ellipse, look.accent, {0.5f + side * 0.33f, 0.55f}, {0.15f, 0.22f}});
    IconEars(shapes, look);
    shapes.push_back({Kind::Circle, look.body, {0.5f, 0.56f}, {}, {}, 0.31f});
    if (look.extra == "horns")
        for (float side : {-1.0f, 1.0f})
            shapes.push_back({Kind::Triangle, look.accent, {0.5f + side * 0.08f, 0.32f}, {0.5f + side * 0.2f, 0.1f},
                              {0.5f + side * 0.2f, 0.34f}});
    shapes.push_back({Kind::Ellipse, look.accent, {0.5f, 0.7f}, {0.15f, 0.11f}});
    shapes.push_back({Kind::Ellipse, look.eyes, {0.5f, 0.65f}, {0.045f, 0.03f}});  // nose
    for (float side : {-1.0f, 1.0f}) {
        shapes.push_back({Kind::Circle, look.eyes, {0.5f + side * 0.12f, 0.52f}, {}, {}, 0.05f});
        // The 0.015 shift has the same sign for both eyes, so the highlights fall on the same side
        // and are not mirrored.
        shapes.push_back({Kind::Circle, kWhite, {0.5f + side * 0.12f + 0.015f, 0.505f}, {}, {}, 0.017f});
    }
    if (look.extra == "tail")
        shapes.push_back({Kind::Line, look.eyes, {0.45f, 0.76f}, {0.55f, 0.76f}, {}, 0.02f, 0.02f});
    if (pet.rank == 2) {
        // The ring's radius of 0.33 is just outside the 0.31 face circle, so it frames the face.
        shapes.push_back({Kind::Ring, kGold, {0.5f, 0.56f}, {}, {}, 0.33f, 0.035f});
        // The three crown triangles overlap by 0.04 at the base (0.36 to 0.48, 0.44 to 0.56, 0.52
        // to 0.64) and so read as one band; the middle peak is the tallest.
        shapes.push_back({Kind::Triangle, kGold, {0.36f, 0.26f}, {0.42f, 0.12f}, {0.48f, 0.26f}});
        shapes.push_back({Kind::Triangle, kGold, {0.44f, 0.26f}, {0.5f, 0.08f}, {0.56f, 0.26f}});
        shapes.push_back({Kind::Triangle, kGold, {0.52f, 0.26f}, {0.58f, 0.12f}, {0.64f, 0.26f}});
    }
    return std::make_shared<const engine::IconShapes>(std::move(shapes));
}

std::shared_ptr<const PetModel> BuildPetModel(const PetDef& pet) {
    auto model = std::make_shared<PetModel>();
    // Must come before the lambda below, which copies model->icon at the moment it is created; in
    // the other order the creatures would get a null icon.
    model->icon = BuildPetIcon(pet);
    // Captures the definition and the icon by value, so the function doesn't depend on the
    // caller's PetDef. Capturing model itself would make the model own a function that owns the
    // model, and neither would ever be freed.
    model->build = [pet, icon = model->icon](Scene& scene, engine::Transform* parent) -> GameObject& {
        return BuildCreature(scene, parent, pet, icon);
    };
    return model;
}

}  // namespace playscene
