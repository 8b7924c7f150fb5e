#include "tutorial/Tutorial.h"

#include <string>

#include "core/NimboGame.h"
#include "engine/Platform.h"
#include "gameplay/BoostKeys.h"

void Tutorial::AddBlock() {
    addDamageCount += 1 + engine::Platform::Current().Settings().GetInt(BoostKeys::x2Radius, 0);
}

void Tutorial::AddWall() {
    countWall += 1;
    if (countWallText) countWallText->text = std::to_string(countWall) + "/" + std::to_string(wallGoal);
}

void Tutorial::CompliteTutorial() {
    NimboGame::savesData.tutorial = true;
    NimboGame::SaveProgress();
}
