#pragma once
// A small level for the rival tests: a floor, a row of walls spawned by the LevelSpawner (each wall
// model's origin 4 above the floor, so the route points lie on it), the gate with the rivals' exit, the
// training mat and rivals with a nav agent and the boxer's animator. Fixed 1/60 s frames, generator
// seeded 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ai/AiAgent.h"
#include "ai/AiAttackState.h"
#include "ai/AiIdleState.h"
#include "ai/AiMoveState.h"
#include "ai/AiTrainingState.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/LevelWallData.h"
#include "gameplay/Wall.h"
#include "models/BoxerAnimation.h"
#include "shops/ActiveSkinController.h"
#include "shops/ShopSkinManager.h"

namespace ai_test {

constexpr float frame = 1.0f / 60.0f;
constexpr float wallOriginHeight = 4.0f;  // the route point, 4 below, is on the floor
const glm::vec3 exitPosition{-8.0f, 0.0f, 0.0f};
const glm::vec3 trainingCenter{10.0f, 0.0f, 0.0f};
const glm::vec3 trainingSize{6.0f, 0.2f, 4.0f};
constexpr int skinCount = 6;  // the skin shop's assets: "skin_0" .. "skin_5"

class RivalFixture : public ::testing::Test {
protected:
    engine::ScopedPlatform platform;
    engine::LogCapture log;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Level* level = nullptr;
    LevelSpawner* spawner = nullptr;
    engine::GameObject* exitPoint = nullptr;
    engine::BoxCollider* training = nullptr;

    void SetUp() override { NimboGame::savesData.currentLevel = 1; }

    // Walls at these base positions; the level is ready once a frame has run (the spawner's Start).
    void BuildLevel(const std::vector<glm::vec3>& walls) {
        scene->BeginCreation();
        engine::GameObject& floor = scene->CreateObject("Floor");
        floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
        floor.AddComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

        engine::GameObject& levelObject = scene->CreateObject("Level");
        level = &levelObject.AddComponent<Level>();
        LevelWallData data;
        for (const glm::vec3& at : walls) AddWallPoint(at, data);
        data.wall = [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& model = s.CreateObject("WallModel", parent);
            model.transform().localPosition = {0.0f, wallOriginHeight, 0.0f};
            return model;
        };
        spawner = &scene->CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
        spawner->level.Reset(level);
        spawner->levelWallData.push_back(std::move(data));

        engine::GameObject& gate = scene->CreateObject("Gate");
        exitPoint = &scene->CreateObject("RivalExit");
        exitPoint->transform().localPosition = exitPosition;
        gate.AddComponent<ExitBlock>().exitAiPos.Reset(exitPoint);

        engine::GameObject& mat = scene->CreateObject("TrainingArea");
        mat.transform().localPosition = trainingCenter;
        training = &mat.AddComponent<engine::BoxCollider>();
        training->isTrigger = true;
        training->size = trainingSize;

        auto& skins = scene->CreateObject("SkinShop").AddComponent<ShopSkinManager>();
        skins.buttonTemplate = [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            return s.CreateObject("SkinButton", parent);
        };
        for (int k = 0; k < skinCount; ++k) skins.skinDatas.push_back({{}, "skin_" + std::to_string(k)});
        scene->EndCreation();
    }

    void AddWallPoint(const glm::vec3& at, LevelWallData& data) {
        engine::GameObject& point = scene->CreateObject("WallPoint", &level->transform());
        point.transform().localPosition = at;
        level->pointsEnemy.emplace_back(&point.AddComponent<Wall>());
        data.healthStart.emplace_back(100.0);
        data.materials.emplace_back();
    }

    struct RivalOptions {
        glm::vec3 position{0.0f, 0.0f, -5.0f};
        AiStateId initialState = AiStateId::Idle;
        bool navAgent = true;
        bool skinController = true;
        bool displayAvatar = false;
    };

    // A rival under a parent object, as the scene builder places them; it starts on the next frame.
    AiAgent& AddRival(const RivalOptions& options) {
        scene->BeginCreation();
        engine::GameObject& group = scene->CreateObject("Rivals");
        group.transform().localPosition = {0.0f, 0.0f, 1.0f};
        engine::GameObject& rival = scene->CreateObject("Rival", &group.transform());
        rival.transform().SetPosition(options.position);
        if (options.navAgent) {
            auto& nav = rival.AddComponent<engine::NavAgent>();
            nav.speed = 6.0f;
            nav.stoppingDistance = 0.3f;
        }
        rival.AddComponent<engine::Animator>().SetController(BoxerAnimation::Build(AnimationTuning{}));
        if (options.skinController) {
            engine::GameObject& body = scene->CreateObject("Body", &rival.transform());
            auto& mesh = body.AddComponent<engine::MeshRenderer>();
            mesh.material.textureId = "rival";
            auto& skins = rival.AddComponent<ActiveSkinController>();
            skins.liderbordPlayer = options.displayAvatar;
            skins.meshRenderers.emplace_back(&mesh);
        }
        auto& agent = rival.AddComponent<AiAgent>();
        agent.initialState = options.initialState;
        agent.colliderTraining.Reset(training);
        scene->EndCreation();
        return agent;
    }
    AiAgent& AddRival() { return AddRival(RivalOptions{}); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Tick(frame);
    }

    static std::string Skin(const AiAgent& a) { return a.activeSkinController->meshRenderers[0]->material.textureId; }

    static AiMoveState& Move(AiAgent& a) {
        return *static_cast<AiMoveState*>(a.stateMachine->GetState(AiStateId::MoveInPoint));
    }
    static AiIdleState& Idle(AiAgent& a) { return *static_cast<AiIdleState*>(a.stateMachine->GetState(AiStateId::Idle)); }
    static AiAttackState& Attack(AiAgent& a) {
        return *static_cast<AiAttackState*>(a.stateMachine->GetState(AiStateId::IdleAttack));
    }
    static AiTrainingState& Training(AiAgent& a) {
        return *static_cast<AiTrainingState*>(a.stateMachine->GetState(AiStateId::Training));
    }

    // Holds the rival where it is put, so arrival tests see exactly that position.
    static void PutAt(AiAgent& a, const glm::vec3& at) {
        a.navMeshAgent->isStopped = true;
        a.transform().SetPosition(at);
    }

    // Frames until the rival leaves its current state (capped).
    int FramesInState(AiAgent& a, int cap) {
        const AiStateId from = a.stateMachine->currentState;
        for (int n = 1; n <= cap; ++n) {
            Tick();
            if (a.stateMachine->currentState != from) return n;
        }
        return cap + 1;
    }
};

}  // namespace ai_test
