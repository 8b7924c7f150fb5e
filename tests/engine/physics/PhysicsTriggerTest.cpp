#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/NavAgent.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerBody.h"

namespace {

using namespace physics_test;
using engine::Scene;
using Events = std::vector<std::string>;

enum class BodyKind { Motor, Agent, Kinematic };

// Moves its object along +z at a constant speed: something that is neither a character nor an agent.
class Slider : public engine::Component {
public:
    float speed = 4.0f;
    void Update() override { transform().localPosition.z += speed * scene().time.deltaTime; }
};

// Remembers where its object stood when it first entered a trigger.
class EnterSpot : public engine::Component {
public:
    float z = -1.0f;
    void OnTriggerEnter(engine::Collider&) override {
        if (z < 0.0f) z = transform().Position().z;
    }
};

struct Level {
    Scene scene;
    engine::BoxCollider* zone = nullptr;
    TriggerRecorder* zoneEvents = nullptr;
    engine::GameObject* runner = nullptr;
    TriggerRecorder* runnerEvents = nullptr;
    engine::CharacterMotor* motor = nullptr;
};

// A trigger volume spanning z 4..6 over the floor, and a 2 m capsule body at the origin heading for it.
void Build(Level& level, BodyKind kind) {
    level.scene.Load([&](Scene& s) {
        AddFloor(s);
        level.zone = &AddBox(s, "zone", {0, 1.5f, 5}, {4, 3, 2}, true);
        level.zoneEvents = &level.zone->gameObject().AddComponent<TriggerRecorder>();
        level.runner = &s.CreateObject("runner");
        auto& capsule = level.runner->AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        level.runnerEvents = &level.runner->AddComponent<TriggerRecorder>();
        level.runner->AddComponent<EnterSpot>();
        switch (kind) {
        case BodyKind::Motor: {
            level.motor = &level.runner->AddComponent<engine::CharacterMotor>();
            auto& walker = level.runner->AddComponent<WalkController>();
            walker.motor = level.motor;
            walker.walkVelocity = {0, 0, 4};
            level.motor->controller = &walker;
            break;
        }
        case BodyKind::Agent: {
            auto& agent = level.runner->AddComponent<engine::NavAgent>();
            agent.speed = 4.0f;
            agent.acceleration = 1000.0f;
            agent.SetDestination({0, 0, 12});
            break;
        }
        case BodyKind::Kinematic:
            level.runner->AddComponent<engine::TriggerBody>();
            level.runner->AddComponent<Slider>();
            break;
        }
    });
}

TEST(PhysicsTrigger, EveryKindOfMovingBodyEntersAndLeavesOncePerCrossing) {
    const struct {
        const char* why;
        BodyKind kind;
    } cases[] = {{"character motor", BodyKind::Motor}, {"navigation agent", BodyKind::Agent},
                 {"kinematic trigger body", BodyKind::Kinematic}};
    for (const auto& c : cases) {
        Level level;
        Build(level, c.kind);
        RunSeconds(level.scene, 3.0f);
        EXPECT_EQ(level.zoneEvents->events, (Events{"enter:runner", "exit:runner"})) << c.why;
        EXPECT_EQ(level.runnerEvents->events, (Events{"enter:zone", "exit:zone"})) << c.why;
        // The capsule's front (0.5 ahead of its centre) reached the volume's face at z = 4.
        EXPECT_NEAR(level.runner->GetComponent<EnterSpot>()->z, 3.5f, 0.1f) << c.why;
        EXPECT_EQ(level.scene.Physics().TriggerContactCount(), 0u) << c.why;
    }
}

TEST(PhysicsTrigger, StaticCollidersAndABodysOwnTriggersStayQuiet) {
    Level level;
    Build(level, BodyKind::Kinematic);
    level.runner->GetComponent<Slider>()->speed = 0.0f;
    level.scene.Load([&](Scene& s) {
        AddBox(s, "crate", {0, 1, 5}, {1, 1, 1});  // solid scenery inside the volume
        auto& reach = s.CreateObject("reach", &level.runner->transform());
        auto& sphere = reach.AddComponent<engine::SphereCollider>();  // the body's own trigger, around itself
        sphere.isTrigger = true;
        sphere.radius = 2.0f;
    });
    RunSeconds(level.scene, 0.5f);
    EXPECT_TRUE(level.zoneEvents->events.empty());
    EXPECT_TRUE(level.runnerEvents->events.empty());
}

TEST(PhysicsTrigger, TeleportingOutGivesOneExitAtTheNextStep) {
    Level level;
    Build(level, BodyKind::Motor);
    level.motor->SetPosition({0, 0, 5});
    level.scene.Tick(step);
    ASSERT_EQ(level.zoneEvents->events, (Events{"enter:runner"}));
    level.motor->SetPosition({0, 0, -20});
    EXPECT_EQ(level.zoneEvents->events.size(), 1u);  // nothing until the step
    level.scene.Tick(step);
    EXPECT_EQ(level.zoneEvents->events, (Events{"enter:runner", "exit:runner"}));
    EXPECT_EQ(level.runnerEvents->events, (Events{"enter:zone", "exit:zone"}));
    RunSeconds(level.scene, 0.5f);
    EXPECT_EQ(level.zoneEvents->events.size(), 2u);
}

TEST(PhysicsTrigger, SwitchingEitherSideOffInsideEndsTheContactWithAnExit) {
    struct Case {
        const char* why;
        void (*off)(Level&, bool);
        Events zoneHears;    // after off, then on again
        Events runnerHears;
    };
    const Case cases[] = {
        {"trigger collider disabled", [](Level& l, bool on) { l.zone->SetEnabled(on); },
         {"exit:runner", "enter:runner"}, {"exit:zone", "enter:zone"}},
        {"body's collider disabled",
         [](Level& l, bool on) { l.runner->GetComponent<engine::CapsuleCollider>()->SetEnabled(on); },
         {"exit:runner", "enter:runner"}, {"exit:zone", "enter:zone"}},
        {"motor disabled: no longer a moving body", [](Level& l, bool on) { l.motor->SetEnabled(on); },
         {"exit:runner", "enter:runner"}, {"exit:zone", "enter:zone"}},
        // An inactive object's components hear nothing; the volume still learns the body left.
        {"body object deactivated", [](Level& l, bool on) { l.runner->SetActive(on); },
         {"exit:runner", "enter:runner"}, {"enter:zone"}},
        {"trigger object deactivated", [](Level& l, bool on) { l.zone->gameObject().SetActive(on); },
         {"enter:runner"}, {"exit:zone", "enter:zone"}},
    };
    for (const Case& c : cases) {
        Level level;
        Build(level, BodyKind::Motor);
        level.runner->GetComponent<WalkController>()->walkVelocity = glm::vec3(0.0f);
        level.motor->SetPosition({0, 0, 5});
        level.scene.Tick(step);
        level.zoneEvents->events.clear();
        level.runnerEvents->events.clear();
        c.off(level, false);
        RunSeconds(level.scene, 0.1f);
        c.off(level, true);
        RunSeconds(level.scene, 0.1f);
        EXPECT_EQ(level.zoneEvents->events, c.zoneHears) << c.why;
        EXPECT_EQ(level.runnerEvents->events, c.runnerHears) << c.why;
    }
}

// The finish line: the "Player" entering it is sent back to the start at once.
class SendBack : public engine::Component {
public:
    engine::CharacterMotor* player = nullptr;
    int laps = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.CompareTag("Player")) return;
        ++laps;
        player->SetPosition({0, 0, 0});
    }
};

TEST(PhysicsTrigger, AHandlerThatTeleportsTheBodyGetsOneEnterPerLap) {
    Scene scene;
    Avatar avatar = AddAvatar(scene, {0, 0, 0});
    SendBack* finish = nullptr;
    TriggerRecorder* line = nullptr;
    scene.Load([&](Scene& s) {
        AddFloor(s);
        auto& box = AddBox(s, "finish", {0, 1.5f, 5}, {4, 3, 1}, true);
        finish = &box.gameObject().AddComponent<SendBack>();
        finish->player = avatar.motor;
        line = &box.gameObject().AddComponent<TriggerRecorder>();
    });
    avatar.controller->walkVelocity = {0, 0, 6};
    RunSeconds(scene, 5.0f);
    // About 0.67 s a lap (4 m at 6 m/s); each lap one enter and, a step later, one exit.
    EXPECT_GE(finish->laps, 6);
    EXPECT_LE(finish->laps, 8);
    int enters = 0, exits = 0;
    for (const auto& e : line->events) (e.rfind("enter", 0) == 0 ? enters : exits)++;
    EXPECT_EQ(enters, finish->laps);
    EXPECT_GE(exits, enters - 1);
    EXPECT_LE(exits, enters);
}

// Destroys its own object from Update once asked, the way game code removes things mid-frame.
class SelfDestruct : public engine::Component {
public:
    bool armed = false;
    void Update() override {
        if (armed) scene().Destroy(gameObject());
    }
};

TEST(PhysicsTrigger, ChildCollidersReportToTheirBodyAndDestroyedVolumesSayGoodbye) {
    Scene scene;
    TriggerRecorder* cartHears = nullptr;
    TriggerRecorder* bumperHears = nullptr;
    TriggerRecorder* zoneHears = nullptr;
    engine::GameObject* zone = nullptr;
    scene.Load([&](Scene& s) {
        auto& cart = s.CreateObject("cart");
        cart.AddComponent<engine::TriggerBody>();
        cartHears = &cart.AddComponent<TriggerRecorder>();
        auto& bumper = s.CreateObject("bumper", &cart.transform());
        bumper.AddComponent<engine::SphereCollider>();
        bumperHears = &bumper.AddComponent<TriggerRecorder>();
        zone = &AddBox(s, "zone", {0, 0, 0}, {2, 2, 2}, true).gameObject();
        zoneHears = &zone->AddComponent<TriggerRecorder>();
        zone->AddComponent<SelfDestruct>();
        AddSphere(s, "bubble", {0, 0, 0}, 3.0f, true).gameObject().AddComponent<SelfDestruct>();
    });
    scene.Tick(step);
    EXPECT_EQ(zoneHears->events, (Events{"enter:bumper"}));
    EXPECT_EQ(cartHears->events, (Events{"enter:zone", "enter:bubble"}));
    EXPECT_EQ(bumperHears->events, (Events{"enter:zone", "enter:bubble"}));

    // Destroyed during a frame: the exit comes as it is removed, at the end of that frame.
    zone->GetComponent<SelfDestruct>()->armed = true;
    scene.Tick(step);
    EXPECT_EQ(cartHears->events, (Events{"enter:zone", "enter:bubble", "exit:zone"}));
    EXPECT_EQ(scene.Physics().TriggerContactCount(), 1u);

    // Destroyed between frames: it is already gone for the next step, which hands out the exit.
    engine::GameObject* bubble = scene.Find("bubble");
    ASSERT_NE(bubble, nullptr);
    scene.Destroy(*bubble);
    RunSeconds(scene, 0.1f);
    EXPECT_EQ(cartHears->events, (Events{"enter:zone", "enter:bubble", "exit:zone", "exit:bubble"}));
    EXPECT_EQ(bumperHears->events, cartHears->events);
    EXPECT_EQ(scene.Physics().TriggerContactCount(), 0u);

    // A volume that appears around a standing body is entered at the next step.
    scene.Load([&](Scene& s) { AddBox(s, "late", {0, 0, 0}, {4, 4, 4}, true); });
    scene.Tick(step);
    EXPECT_EQ(cartHears->events.back(), "enter:late");
}

}  // namespace
