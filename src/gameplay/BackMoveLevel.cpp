#include "gameplay/BackMoveLevel.h"

#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/ExitBlock.h"

void BackMoveLevel::Start() {
    started = true;
    restart.Attach([this] { StartGame(); });
    StartGame();
}

void BackMoveLevel::OnEnable() {
    if (started && !restart.Attached()) restart.Attach([this] { StartGame(); });
}

void BackMoveLevel::OnDisable() { restart.Detach(); }

void BackMoveLevel::StartGame() {
    mainCamera.Reset(scene().MainCamera());
    currentLevel = NimboGame::savesData.currentLevel;
    const bool usable = currentLevel > 1;
    if (effect) effect->SetActive(usable);
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(usable);
}

void BackMoveLevel::LateUpdate() {
    engine::Camera* camera = mainCamera.Get();
    engine::GameObject* label = canvas.Get();
    if (!camera || !label) return;
    const engine::Transform& view = camera->transform();
    label->transform().SetRotation(engine::LookRotation(view.Forward(), view.Up()));
}

void BackMoveLevel::OnTriggerEnter(engine::Collider& other) {
    // Level 1 has no level before it (its collider is off; this also covers a stray contact).
    if (!other.CompareTag(ExitBlock::playerTag) || currentLevel <= 1) return;
    currentLevel -= 1;
    NimboGame::savesData.currentLevel = currentLevel;
    // No save here: the restart reloads the statistics, which save the whole record.
    if (UpdateAll* all = UpdateAll::Instance()) all->RestartLevel();
}
