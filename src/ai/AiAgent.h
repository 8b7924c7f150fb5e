#pragma once
// A rival boxer: scenery that walks from wall to wall, punches, trains on the mat and now and then
// leaves through the level's exit, to start again from where it first stood. It changes no game value
// and saves nothing. Its machine of five states runs one state step a frame.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/AiStateId.h"
#include "ai/AiStateMachine.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavAgent.h"
#include "shops/ActiveSkinController.h"
#include "shops/WeaponModelSet.h"

namespace engine {
class Random;
}

class AiAgent : public engine::Component {
public:
    // Animator parameters the boxer's controller provides.
    static constexpr int stayId = engine::Animator::StringToHash("Stay");  // 0 stands, 1 runs
    static constexpr int attackIds[3] = {engine::Animator::StringToHash("Attack_1"),
                                         engine::Animator::StringToHash("Attack_2"),
                                         engine::Animator::StringToHash("Attack_3")};

    std::unique_ptr<AiStateMachine> stateMachine;      // created at start-up
    AiStateId initialState = AiStateId::Idle;          // editor: the state entered at start-up
    engine::Ref<engine::NavAgent> navMeshAgent;        // the rival's own, taken at start-up
    engine::Ref<engine::Animator> animator;            // the rival's own, taken at start-up
    AiStateId currentState = AiStateId::Idle;          // the machine's state after this frame, to inspect
    engine::Ref<engine::Collider> colliderTraining;    // editor: the training area (its bounds are used)
    glm::vec3 startPos{0.0f};                          // world position at start-up
    engine::Ref<ActiveSkinController> activeSkinController;  // the rival's own, taken at start-up
    const WeaponModelSet* weaponModelSet = nullptr;    // editor; no operation of a rival uses it
    std::vector<engine::Ref<engine::GameObject>> weaponsSpawn;  // kept empty; no rival chooses gloves

    // New random skin (if the rival is a display avatar), then back to startPos, at rest.
    void TeleportStarPos();
    // Only the skin step of TeleportStarPos.
    void ActiveNewSkin();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // --- What the states use ---
    // The shared seeded generator; a random integer from a to b, both ends included.
    static engine::Random& Rng();
    static int RandomInt(int from, int to);
    glm::vec3 Position() const;
    void SetDestination(const glm::vec3& target);
    void SetStay(int value);
    void SetAttackTriggers();
    float DeltaTime() const;
    void ChangeState(AiStateId state);
    // Changes to MoveInPoint, unless the level has no wall to build the route from yet: then the caller
    // stays where it is and tries again later (false).
    bool TryMoveInPoint();
    // True when the rival runs: it has what it needs on its object (see Start).
    bool IsRunning() const { return stateMachine != nullptr; }

private:
    void BuildStateMachine();
};
