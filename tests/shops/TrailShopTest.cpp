// The trail shop: the shared machinery with cups, the ribbon and the run speed, and the trail offer.
#include "shops/ShopFixture.h"

namespace {

using shops_test::Trail;

// kClear keeps a full green under an alpha of 0, so a tint that lost either the colour or the
// alpha would not compare equal.
const glm::vec4 kWhite{1, 1, 1, 1}, kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kClear{0, 1, 0, 0};

std::vector<TrailData> ThreeTrails() {
    return {Trail(0, 1.0f, kWhite, true, true), Trail(50, 1.5f, kBlue), Trail(200, 1.75f, kRed)};
}

class TrailShopTest : public ShopFixture {
protected:
    // A first run of the shop (nothing stored), whatever an earlier case of the test saved.
    void Start(std::vector<TrailData> assets = ThreeTrails(), bool withRenderer = true) {
        BuildBase();
        // Cleared before the shop is added, because the shop reads the stored text when it loads.
        // The two frames afterwards let it equip its trail before a test looks.
        NimboGame::savesData.saveTrailJson.clear();
        AddTrailShop(std::move(assets), withRenderer);
        Frame(2);
    }
    const engine::TrailRenderer& Ribbon() const { return *ribbonOwner->trailRenderers.at(0); }
};

TEST_F(TrailShopTest, BuyingAtExactlyThePriceLeavesZeroCupsAndTheTrailSetsColourAndSpeed) {
    Start();
    // The run speed is ten times the trail's factor: 1.0 gives 10 here, and 1.5 gives 15 after the
    // purchase. The animator receives the factor itself, 1.5.
    EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, 10.0f);  // the equipped trail at start-up
    EXPECT_EQ(TrailButtonAt(1).percentText->text, "150%");
    EXPECT_EQ(TrailButtonAt(1).trailImage->color, kBlue);
    Hold(0, 50);
    TrailButtonAt(1).currentButton->Click();
    EXPECT_EQ(stats->GetCup(), AlphabeticNotation::zero);
    EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, 15.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(TrailController::kSpeedRun), 1.5f);
    EXPECT_EQ(Ribbon().colorGradient.keys.front().color, kBlue);
    EXPECT_TRUE(trails->saveData[1].isSelect);
    EXPECT_EQ(analytics.list.events.back().name, "shop_trail");
}

TEST_F(TrailShopTest, ALockedTrailWithTooFewCupsChangesNothing) {
    Start();
    // One cup short of the price of 50, with damage enough to cover it if the wrong currency were
    // charged.
    Hold(1000, 49);  // damage does not pay for trails
    TrailButtonAt(1).currentButton->Click();
    EXPECT_EQ(stats->GetCup(), AlphabeticNotation(49.0));
    EXPECT_EQ(stats->GetCurrentDamage(), AlphabeticNotation(1000.0));
    EXPECT_FALSE(trails->saveData[1].isOpen);
    EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, 10.0f);
}

TEST_F(TrailShopTest, WithoutAnEquippedTrailOrARibbonTheRunSpeedStaysAsConfigured) {
    struct Case {
        const char* why;
        std::vector<TrailData> assets;
        bool withRenderer;
    };
    // In the first case trail 0 is owned but not equipped, which is not enough to set a speed. In
    // the second the missing renderer also keeps the speed from being set.
    const Case cases[] = {
        {"no trail is equipped on a first run", {Trail(0, 1.5f, kWhite, true), Trail(5, 2.0f, kBlue)}, true},
        {"a trail is equipped but no renderer is configured", ThreeTrails(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Start(c.assets, c.withRenderer);
        // The animator holds a tenth of the configured speed, 7.0 / 10 = 0.7. A factor taken from
        // the assets would show as 10 or more.
        EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, 7.0f);
        EXPECT_FLOAT_EQ(animator->GetFloat(TrailController::kSpeedRun), 0.7f);
    }
}

TEST_F(TrailShopTest, TheOfferTintsThePictureAndOnlyReward4000GrantsIt) {
    // Trail 1 is the only locked one, so the offer has a single candidate. Its text sets the
    // equipped factor 1.0 against the offered 1.25, as 100% and 125%.
    Start({Trail(0, 1.0f, kWhite, true, true), Trail(50, 1.25f, kClear)});
    RunGameSeconds(60.0);
    trails->ActiveContainerReward();
    EXPECT_EQ(trailOffer.group->alpha, 1.0f);
    EXPECT_EQ(trailOffer.picture->color, kClear) << "a transparent first key gives an invisible tint";
    EXPECT_EQ(trailOffer.percent->text, "100% >> 125%");
    // The shops' rewards arrive through one shared event, so the offer must go by the id and stay
    // open when another shop's reward comes in.
    NimboGame::RewardVideoEvent.Invoke(3000);  // the glove offer's id
    EXPECT_FALSE(trails->saveData[1].isOpen);
    EXPECT_EQ(trailOffer.group->alpha, 1.0f);
    NimboGame::RewardVideoEvent.Invoke(4000);
    EXPECT_TRUE(trails->saveData[1].isSelect);
    EXPECT_EQ(trailOffer.group->alpha, 0.0f);
    // Alpha and raycast blocking are separate settings, so a closed offer is checked for both.
    EXPECT_FALSE(trailOffer.group->blocksRaycasts);
}

}  // namespace
