// The finish line's doubled cups paid through a real rewarded video of the house-ad service.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/GameplayFixture.h"
#include "services/AdsFixture.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

class DoubleCupAdvertTest : public GameplayFixture {
protected:
    DoubleCupAdvertTest() {
        auto service = std::make_unique<ads::HouseAdService>(ads_test::QuickAds());
        house = service.get();
        adsScope.emplace(std::move(service));
        NimboGame::timerShowAd = 0.0f;
    }

    void AdFrames(double realSeconds) {
        for (double t = 0.0; t + 1e-6 < realSeconds; t += gameplay_test::frame) {
            house->Advance(gameplay_test::frame);
            scene->Tick(gameplay_test::frame);
        }
    }
    bool VideoUp() const { return house->Overlay() && house->Overlay()->type == ads::AdType::Rewarded; }

    std::optional<ads::ScopedAdService> adsScope;
    ads::HouseAdService* house = nullptr;
};

TEST_F(DoubleCupAdvertTest, EveryThirdFinishPaysTwiceTheCupsForAWatchedVideoAndNothingForAClosedOne) {
    Build();
    auto& timer = scene->CreateObject("Timer").AddComponent<TimerBeforeAdsNB>();
    AdFrames(0.3);
    EXPECT_GT(x2Button->transform().localScale.x, 1.0f);  // the offer pulses

    for (int i = 0; i < 3; ++i) EnterTrigger(gameplay_test::finishPosition);
    EXPECT_EQ(stats->GetCup().ToString(), "10");  // two finishes of 5; the third offers instead
    EXPECT_EQ(x2Window->alpha, 1.0f);
    EXPECT_EQ(x2CostText->text, "+10");

    // Closed before the end: nothing paid, the window stays for another try.
    NimboGame::timerShowAd = 30.0f;
    ASSERT_TRUE(x2Button->Click());
    EXPECT_EQ(NimboGame::timerShowAd, 0.0f);
    ASSERT_TRUE(VideoUp());
    AdFrames(2.0);
    house->CloseOverlay();
    AdFrames(1.0);
    EXPECT_EQ(stats->GetCup().ToString(), "10");
    EXPECT_EQ(x2Window->alpha, 1.0f);
    EXPECT_EQ(log.Count("User are not rewarded"), 1u);
    EXPECT_TRUE(timer.showInter);

    // Watched: twice the level's cups, the window closes, interstitials are held off.
    ASSERT_TRUE(x2Button->Click());
    ASSERT_TRUE(VideoUp());
    AdFrames(4.9);
    EXPECT_EQ(stats->GetCup().ToString(), "10");
    AdFrames(0.2);
    EXPECT_EQ(stats->GetCup().ToString(), "20");
    EXPECT_EQ(x2Window->alpha, 0.0f);
    EXPECT_FALSE(timer.showInter);
    house->CloseOverlay();
    AdFrames(1.0);
    EXPECT_EQ(stats->GetCup().ToString(), "20");
    EXPECT_EQ(log.Count("User are not rewarded"), 1u);

    for (int i = 0; i < 3; ++i) EnterTrigger(gameplay_test::finishPosition);
    EXPECT_EQ(stats->GetCup().ToString(), "30");
    EXPECT_EQ(x2Window->alpha, 1.0f);  // the sixth finish offers again
}

}  // namespace
