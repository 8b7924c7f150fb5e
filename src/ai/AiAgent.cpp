#include "ai/AiAgent.h"

#include "ai/AiAttackState.h"
#include "ai/AiIdleState.h"
#include "ai/AiMoveInExit.h"
#include "ai/AiMoveState.h"
#include "ai/AiTrainingState.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

void AiAgent::Start() {
    startPos = transform().Position();
    transform().SetParent(nullptr, true);

    activeSkinController.Reset(GetComponent<ActiveSkinController>());
    navMeshAgent.Reset(GetComponent<engine::NavAgent>());
    animator.Reset(GetComponent<engine::Animator>());
    if (!navMeshAgent || !activeSkinController) {
        // A rival missing a part it drives would fail on its first step or first return: it stands idle.
        engine::Log::Error(navMeshAgent ? "AiAgent: no ActiveSkinController on the rival's object, it stays idle"
                                        : "AiAgent: no NavAgent on the rival's object, it stays idle");
        SetStay(0);
        return;
    }

    BuildStateMachine();
    // The route is taken now, while every wall stands: built later, from a wall the player has just
    // broken, a point would lie with the shrunken wall's origin under the floor and hold the rival there.
    if (auto* move = static_cast<AiMoveState*>(stateMachine->GetState(AiStateId::MoveInPoint))) move->BuildRoute();
    if (initialState == AiStateId::MoveInPoint) {
        if (!TryMoveInPoint()) ChangeState(AiStateId::Idle);
    } else {
        ChangeState(initialState);
    }
}

void AiAgent::BuildStateMachine() {
    stateMachine = std::make_unique<AiStateMachine>(*this);
    stateMachine->RegisterState(std::make_unique<AiMoveState>());
    stateMachine->RegisterState(std::make_unique<AiIdleState>());
    stateMachine->RegisterState(std::make_unique<AiAttackState>());
    stateMachine->RegisterState(std::make_unique<AiMoveInExit>());
    stateMachine->RegisterState(std::make_unique<AiTrainingState>());
}

void AiAgent::OnEnable() {
    // Switched off and on again (a level with fewer rivals came and went): the nav agent dropped its path
    // when it went off, so the state starts over to set its target again.
    if (stateMachine) stateMachine->ChangeState(stateMachine->currentState);
}

void AiAgent::Update() {
    if (!stateMachine) return;
    stateMachine->Update();
    currentState = stateMachine->currentState;
}

void AiAgent::TeleportStarPos() {
    ActiveNewSkin();
    if (!navMeshAgent) return;
    navMeshAgent->SetEnabled(false);
    transform().SetPosition(startPos);
    navMeshAgent->SetEnabled(true);
}

void AiAgent::ActiveNewSkin() {
    if (activeSkinController) activeSkinController->ActiveSkin();
}

engine::Random& AiAgent::Rng() { return engine::Platform::Current().Rng(); }

int AiAgent::RandomInt(int from, int to) { return Rng().Range(from, to + 1); }

glm::vec3 AiAgent::Position() const { return transform().Position(); }

void AiAgent::SetDestination(const glm::vec3& target) {
    if (navMeshAgent) navMeshAgent->SetDestination(target);
}

void AiAgent::SetStay(int value) {
    if (animator) animator->SetInteger(stayId, value);
}

void AiAgent::SetAttackTriggers() {
    if (!animator) return;
    for (int id : attackIds) animator->SetTrigger(id);
}

float AiAgent::DeltaTime() const { return scene().time.deltaTime; }

void AiAgent::ChangeState(AiStateId state) {
    if (stateMachine) stateMachine->ChangeState(state);
}

bool AiAgent::TryMoveInPoint() {
    auto* move = stateMachine ? static_cast<AiMoveState*>(stateMachine->GetState(AiStateId::MoveInPoint)) : nullptr;
    if (!move || !move->BuildRoute()) return false;
    ChangeState(AiStateId::MoveInPoint);
    return true;
}
