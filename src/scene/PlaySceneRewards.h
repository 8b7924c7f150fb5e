#pragma once
// The rewards' part of the play scene, split by screen: the boost buttons, the toggles and what offers
// the boosts (PlaySceneRewards.cpp); the gift panel and the fortune wheel (PlaySceneRewardsWindows.cpp).
#include <memory>

#include "engine/ui/Image.h"
#include "scene/PlaySceneParts.h"

class RewardManager;

namespace playscene {

void BuildBoosts(engine::Scene& scene, const ContentData& content, Hud& hud, const Avatar& avatar);
void BuildGiftsWindow(engine::Scene& scene, const ContentData& content, Hud& hud);
void BuildWheelWindow(engine::Scene& scene, const ContentData& content, Hud& hud);

// A window of BuildWindow that stays active while closed and hides by its CanvasGroup instead, so the
// managers on it keep counting (gift clocks, the free-spin clock on the HUD button).
void KeepRunningWhileClosed(const Window& window);

// The picture of a wheel of `sectors` sectors, sector i centred where a turn of SectorAngle(i) brings it
// under the pointer at the top.
std::shared_ptr<const engine::IconShapes> WheelShapes(size_t sectors);

}  // namespace playscene
