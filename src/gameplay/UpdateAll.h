#pragma once
// The level restart: every part that rebuilds itself for a new run subscribes to `restartAll`;
// RestartLevel runs them in subscription order, then puts the avatar back at its start.
//
// Subscribers (each at start-up, removed while disabled), in the order the scene creates them:
// PlayerStatisticsUi.StartGame, LevelSpawner.Spawn, CupFinish.UpdateText, BackMoveLevel.StartGame,
// the pet shop's UpdateInfo and the skin scene's ActiveSkin.
#include <functional>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/physics/CharacterMotor.h"

class UpdateAll : public Singleton<UpdateAll> {
public:
    engine::Event<> restartAll;                // the restart broadcast
    engine::Ref<engine::CharacterMotor> player;  // editor: the avatar's motor
    glm::vec3 startPos{0.0f};                  // the motor's position at start-up

    void Start() override;

    // Every subscriber in order, then the avatar jumps to startPos (no interpolation).
    void RestartLevel();
};

// One subscription to the restart broadcast, safe whichever of the two is destroyed first.
class RestartHook {
public:
    RestartHook() = default;
    RestartHook(const RestartHook&) = delete;
    RestartHook& operator=(const RestartHook&) = delete;
    ~RestartHook() { Detach(); }

    // Subscribes to UpdateAll::Instance(); without one (a small fixture) nothing happens.
    void Attach(std::function<void()> operation);
    void Detach();
    bool Attached() const { return static_cast<bool>(owner) && token != 0; }

private:
    engine::Ref<UpdateAll> owner;
    engine::EventToken token = 0;
};
