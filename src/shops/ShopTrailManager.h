#pragma once
// The trail shop: the glove shop's machinery with trails paid in cups, the avatar's ribbon and run
// speed set before the flags change, and the offer's picture tinted with the trail's colour (reward id
// 4000). A plain component: nothing else refers to it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shops/TrailData.h"

class ButtonTrail;
class TrailController;

class ShopTrailManager : public engine::Component {
public:
    static constexpr int kRewardId = 4000;
    static constexpr float RewardActivationTime = 60.0f;  // seconds between offers

    // ---- Editor references ----
    engine::Template buttonTemplate;  // one shop button carrying a ButtonTrail
    engine::Ref<engine::GameObject> grid;
    engine::Ref<TrailController> trailController;  // on the player's avatar
    std::vector<TrailData> trails;                 // the trail assets, in shop order; never changed
    engine::Ref<engine::CanvasGroup> containerRewardWeapon;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Image> iconRewardBoxing;  // its colour shows the offered trail
    engine::Ref<engine::Text> countSpeedTextReward;

    // ---- State ----
    std::vector<TrailData> saveData;
    std::vector<engine::Ref<ButtonTrail>> buttonTrails;
    TrailData* dataReward = nullptr;
    TrailData* currentData = nullptr;
    float timer = 0.0f;

    void ActiveButton(TrailData& trailData);
    void ActiveContainerReward();
    void SaveData();
    void LoadData();
    static std::string ToJson(const std::vector<TrailData>& list);
    void ShowRewardTrail();
    void Rewarded(int id);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Subscription<int> rewardSubscription;
};
