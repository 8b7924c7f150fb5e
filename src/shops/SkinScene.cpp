#include "shops/SkinScene.h"

#include "core/NimboGame.h"
#include "engine/GameObject.h"

void SkinScene::Start() {
    ActiveSkin();
    restart.Attach([this] { ActiveSkin(); });
}

void SkinScene::ActiveSkin() {
    for (const engine::Ref<engine::GameObject>& scenery : modelScene)
        if (scenery) scenery->SetActive(false);
    if (modelScene.empty()) return;
    const int count = static_cast<int>(modelScene.size());
    // A level below 1 (never written by the game) still picks a scenery instead of a negative index.
    int index = (NimboGame::savesData.currentLevel - 1) % count;
    if (index < 0) index += count;
    if (const engine::Ref<engine::GameObject>& scenery = modelScene[static_cast<size_t>(index)]) scenery->SetActive(true);
}
