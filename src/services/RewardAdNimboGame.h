#pragma once
// An example reward responder: requests videos from controls wired in the editor and logs the rewards
// of ids 1 and 2 while it is enabled.
#include "engine/Component.h"
#include "engine/Event.h"

class RewardAdNimboGame : public engine::Component {
public:
    // NimboGame::RewVideoShow(id); leaves the pacing clock alone.
    void ExampleOpenRewardAd(int id);
    // The reward handler: logs "Получить награда 1" / "Получить награда 2"; other ids are not ours.
    void Rewarded(int id);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<int> rewardSubscription;
};
