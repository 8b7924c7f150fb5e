/*
 * Runs the level restart and manages each listener's subscription to it.
 */
#include "gameplay/UpdateAll.h"

#include "engine/Transform.h"

void UpdateAll::Start() {
    if (player) startPos = player->transform().Position();
}

void UpdateAll::RestartLevel() {
    restartAll.Invoke();
    if (player) player->SetPosition(startPos);
}

void RestartHook::Attach(std::function<void()> operation) {
    // Drops an earlier subscription first, so attaching twice does not run the operation twice per
    // restart.
    Detach();
    UpdateAll* all = UpdateAll::Instance();
    if (!all) return;
    owner.Reset(all);
    token = all->restartAll.Subscribe(std::move(operation));
}

void RestartHook::Detach() {
    if (UpdateAll* all = owner.Get(); all && token != 0) all->restartAll.Unsubscribe(token);
    owner.Reset();
    token = 0;
}
