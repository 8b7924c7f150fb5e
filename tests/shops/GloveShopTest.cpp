// The glove shop: the shared shop machinery (working list, buttons, buy or equip, saving) and the
// glove offer.
#include "shops/ShopFixture.h"

#include "shops/ShopOffer.h"

namespace {

using shops_test::Glove;

// Four gloves: the first owned and equipped, as the shipped content has it.
std::vector<WeaponShopData> FourGloves() {
    // Prices and factors both rise along the list, and the tests rely on the exact numbers: 100 is
    // the price that one of them pays to the last unit, and factor 1.25 reads as "125%" on a
    // button.
    return {Glove(0, 1.0f, true, true), Glove(100, 1.25f), Glove(500, 1.5f), Glove(2000, 2.0f)};
}

class GloveShopTest : public ShopFixture {
protected:
    // `stored`: the glove text the progress record holds when the shop starts.
    void Start(std::vector<WeaponShopData> assets = FourGloves(), const std::string& stored = "") {
        // BuildBase comes first because it makes the scene and takes the baseline for
        // SavesSinceBase. The stored text must be in place before the first frame, since the shop
        // reads it when it starts.
        BuildBase();
        NimboGame::savesData.saveWeaponJson = stored;
        AddGloveShop(std::move(assets));
        Frame(2);  // the shop starts, then its buttons
    }
};

TEST_F(GloveShopTest, AFirstRunCopiesTheAssetsAndWritesTheTextTwiceThenDressesTheHands) {
    Start();
    // Once by LoadData (nothing stored), once when the equipped asset goes through ActiveButton.
    EXPECT_EQ(SavesSinceBase(), 2u);
    ASSERT_EQ(gloves->saveData.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // With nothing stored, the working list is a copy of the assets, so the entries must agree
        // one for one; only glove 0 is open.
        EXPECT_EQ(gloves->saveData[i].price, gloves->WeaponShopDatas[i].price);
        EXPECT_EQ(gloves->saveData[i].isOpen, i == 0);
    }
    EXPECT_EQ(gloves->buttonWeapon.size(), 4u);
    // The whole child list is compared, so a second model left on a hand would fail as well as a
    // wrong one.
    for (const auto& hand : hands) EXPECT_EQ(ChildNames(hand), std::vector<std::string>{"GloveModel_1.000000"});
    EXPECT_FLOAT_EQ(animator->GetFloat(WeaponSpawner::kSpeedAttack), 1.0f);
    EXPECT_EQ(GloveButtonAt(1).percentText->text, "125%");
    EXPECT_EQ(GloveButtonAt(1).priceText->text, AlphabeticNotation(100.0).ToString());
}

TEST_F(GloveShopTest, BuyingAtExactlyThePriceLeavesZeroDamageAndEquipsTheGlove) {
    Start();
    // Exactly the price of glove 1, the edge of the affordability check: 100 - 100 leaves zero,
    // and the purchase must still go through.
    Hold(100, 0);
    GloveButtonAt(1).currentButton->Click();
    EXPECT_EQ(stats->GetCurrentDamage(), AlphabeticNotation::zero);
    EXPECT_TRUE(gloves->saveData[1].isOpen && gloves->saveData[1].isSelect);
    EXPECT_FALSE(gloves->saveData[0].isSelect);
    // Compared by address: currentData points into saveData itself. Anything that makes that
    // vector reallocate would leave the pointer dangling.
    EXPECT_EQ(gloves->currentData, &gloves->saveData[1]);
    Frame();  // the old models go at the end of the frame
    for (const auto& hand : hands) EXPECT_EQ(ChildNames(hand), std::vector<std::string>{"GloveModel_1.250000"});
    EXPECT_FLOAT_EQ(animator->GetFloat(WeaponSpawner::kSpeedAttack), 1.25f);
    // Glove 0 has just lost its selection and the last two are locked, so only the bought glove
    // can give this pair of flags.
    EXPECT_NE(NimboGame::savesData.saveWeaponJson.find("\"isOpen\":true,\"isSelect\":true"), std::string::npos);
    EXPECT_TRUE(analytics.list.events.back().name == "shop_gloves");
}

TEST_F(GloveShopTest, AnOwnedGloveIsEquippedWithoutChargeAndALockedUnaffordableOneChangesNothing) {
    Start();
    Hold(100, 0);
    GloveButtonAt(1).currentButton->Click();  // bought: 0 damage left
    Hold(30, 0);
    GloveButtonAt(0).currentButton->Click();  // owned: equipped free
    EXPECT_EQ(stats->GetCurrentDamage(), AlphabeticNotation(30.0));
    EXPECT_TRUE(gloves->saveData[0].isSelect);
    EXPECT_EQ(GloveButtonAt(1).equipText->text, "装备");  // owned, not equipped, English

    // Both snapshots are taken after the clicks above, so what those wrote does not count. The
    // refused purchase must leave the text and the number of saves as they are.
    const std::string storedBefore = NimboGame::savesData.saveWeaponJson;
    const size_t savesBefore = SavesSinceBase();
    GloveButtonAt(2).currentButton->Click();  // 500 > 30
    EXPECT_EQ(stats->GetCurrentDamage(), AlphabeticNotation(30.0));
    EXPECT_FALSE(gloves->saveData[2].isOpen);
    EXPECT_EQ(NimboGame::savesData.saveWeaponJson, storedBefore);
    EXPECT_EQ(SavesSinceBase(), savesBefore);
}

TEST_F(GloveShopTest, TheButtonStatesShowPriceEquipCaptionOrMark) {
    // Set before Start so that the captions are made under this language from the beginning.
    engine::SetSystemLanguageOverride("ru");
    Start();
    // Buying glove 1 puts all three button states on screen together: 0 is owned, 1 is equipped
    // and 2 is still locked.
    Hold(100, 0);
    GloveButtonAt(1).currentButton->Click();
    struct Case {
        size_t button;
        bool priceShown, equipShown, buyShown, markShown;
        glm::vec4 color;
    };
    // The colours are the ones the button template sets: red is element 0 and blue element 2.
    // Green, element 1, is expected in no row.
    const Case cases[] = {
        {0, false, true, true, false, glm::vec4(0, 0, 1, 1)},  // owned: colour element 2
        {1, false, true, false, true, glm::vec4(1, 0, 0, 1)},  // equipped: the locked colour stays
        {2, true, false, true, false, glm::vec4(1, 0, 0, 1)},  // locked: colour element 0
    };
    for (const Case& c : cases) {
        ButtonWeaponShop& b = GloveButtonAt(c.button);
        SCOPED_TRACE(c.button);
        EXPECT_EQ(b.priceText->gameObject().ActiveSelf(), c.priceShown);
        EXPECT_EQ(b.equipText->gameObject().ActiveSelf(), c.equipShown);
        EXPECT_EQ(b.currentButton->gameObject().ActiveSelf(), c.buyShown);
        EXPECT_EQ(b.arrowOpen->ActiveSelf(), c.markShown);
        EXPECT_EQ(b.currentButton->gameObject().GetComponent<engine::Image>()->color, c.color);
    }
    EXPECT_EQ(GloveButtonAt(0).equipText->text, "Активировать");
}

TEST_F(GloveShopTest, TheOfferWaitsAMinuteThenShowsTheNextLockedGlove) {
    Start();
    // Hardly any game time has passed since the shop started, so the call only logs its line and
    // the container keeps its starting alpha of 0.
    gloves->ActiveContainerReward();
    EXPECT_TRUE(log.Contains(shopoffer::kTooEarlyLine));
    EXPECT_EQ(gloveOffer.group->alpha, 0.0f);

    RunGameSeconds(60.0);
    gloves->ActiveContainerReward();
    EXPECT_EQ(gloveOffer.group->alpha, 1.0f);
    EXPECT_TRUE(gloveOffer.group->blocksRaycasts);
    // The search goes on from the equipped glove: 0 is equipped, so 1 is the first locked one
    // after it. The caption sets the two factors side by side, 1.0 as 100% and 1.25 as 125%.
    EXPECT_EQ(gloves->dataReward, &gloves->saveData[1]);
    EXPECT_EQ(gloveOffer.percent->text, "100% >> 125%");
    EXPECT_EQ(gloveOffer.picture->shapes, gloves->saveData[1].icon);
    // A call that passes sets the timer back to zero, so the next minute counts from here.
    EXPECT_FLOAT_EQ(gloves->timer, 0.0f);

    // The first call already logged the too-early line; without clearing it, the next check would
    // pass on the old entry.
    log.Clear();
    RunGameSeconds(30.0);
    gloves->ActiveContainerReward();  // half a minute after a call that passed: the line only
    EXPECT_TRUE(log.Contains(shopoffer::kTooEarlyLine));
    EXPECT_EQ(gloves->dataReward, &gloves->saveData[1]);

    gloveOffer.button->Click();  // asks for video 3000; the house ad pays after its second
    // The fixture's video lasts 1 second and loads in none, so 1.5 seconds see it through to the
    // reward with some room.
    RunGameSeconds(1.5);
    EXPECT_EQ(gloveOffer.group->alpha, 0.0f);
    EXPECT_TRUE(gloves->saveData[1].isSelect);
}

TEST_F(GloveShopTest, NoGloveToOfferShowsNothingButStillResetsTheTimer) {
    struct Case {
        const char* why;
        std::vector<WeaponShopData> assets;
    };
    // The search only goes forward from the equipped glove. In the third case glove 0 is locked,
    // but glove 1 is equipped and glove 2 is owned, so nothing is left to offer.
    const Case cases[] = {
        {"the last glove is equipped", {Glove(0, 1.0f, true), Glove(10, 1.5f, true, true)}},
        {"every glove after the equipped one is owned", {Glove(0, 1.0f, true, true), Glove(10, 1.5f, true)}},
        {"a locked glove before the equipped one is never offered",
         {Glove(10, 0.5f), Glove(0, 1.0f, true, true), Glove(10, 1.5f, true)}},
        {"no glove is equipped", {Glove(0, 1.0f, true), Glove(10, 1.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Start replaces only the glove text; this clears the rest of the progress record, so no
        // case inherits from the one before.
        NimboGame::savesData = SavesNB{};
        Start(c.assets);
        RunGameSeconds(60.0);
        gloves->ActiveContainerReward();
        EXPECT_EQ(gloves->dataReward, nullptr);
        EXPECT_EQ(gloveOffer.group->alpha, 0.0f);
        // The timer restarts even when nothing was found, so a fruitless call also costs a full
        // minute.
        EXPECT_FLOAT_EQ(gloves->timer, 0.0f);
    }
}

TEST_F(GloveShopTest, OtherRewardIdsAreIgnored) {
    Start();
    RunGameSeconds(60.0);
    gloves->ActiveContainerReward();
    // The event is raised directly, without an ad, while the offer is open. An id other than this
    // shop's must neither close the container nor open the glove.
    for (int id : {1000, 4000, 5}) NimboGame::RewardVideoEvent.Invoke(id);
    EXPECT_EQ(gloveOffer.group->alpha, 1.0f);
    EXPECT_FALSE(gloves->saveData[1].isOpen);
}

TEST_F(GloveShopTest, AStoredListShorterThanTheAssetsGivesButtonsOnlyForTheStoredEntries) {
    Start(FourGloves(),
        "[{\"price\":{\"coefficient\":0.0,\"magnitude\":0,\"isZero\":true},\"speedAttackBonus\":1,\"isOpen\":true,"
        "\"isSelect\":false,\"name\":\"\",\"hideFlags\":0},{\"price\":{\"coefficient\":100.0,\"magnitude\":0,"
        "\"isZero\":false},\"speedAttackBonus\":1.25,\"isOpen\":true,\"isSelect\":true,\"name\":\"\",\"hideFlags\":0}]");
    ASSERT_EQ(gloves->saveData.size(), 2u);
    EXPECT_EQ(gloves->buttonWeapon.size(), 2u);
    // The selection follows the stored text: the assets have glove 0 equipped, the text has glove
    // 1.
    EXPECT_TRUE(gloves->saveData[1].isSelect);
    EXPECT_FLOAT_EQ(gloves->saveData[1].speedAttackBonus, 1.25f);  // from the asset
    RunGameSeconds(60.0);
    // Glove 1 is equipped and is the last of the two working entries. Assets 2 and 3 are locked,
    // but the search runs over saveData and never reaches them.
    gloves->ActiveContainerReward();
    EXPECT_EQ(gloves->dataReward, nullptr) << "the extra assets are not offered";
}

TEST_F(GloveShopTest, ADisplayAvatarWearsARandomGloveOfTheAssetsAndLeavesItsAnimatorAlone) {
    Start();
    engine::GameObject& display = scene->CreateObject("Display");
    engine::Animator& displayAnimator = AddAnimator(display);
    // 0.3 differs from every glove's factor and from the controller's default of 1, so any write
    // by the spawner would show.
    displayAnimator.SetFloat(WeaponSpawner::kSpeedAttack, 0.3f);
    auto& displaySpawner = display.AddComponent<WeaponSpawner>();
    engine::GameObject& hand = scene->CreateObject("Hand", &display.transform());
    displaySpawner.arms.emplace_back(&hand);
    displaySpawner.animatorPlayer = &displayAnimator;
    // Set before the first frame, in which the spawner picks its glove.
    displaySpawner.LiderBordSpawn = true;
    Frame();
    ASSERT_EQ(displaySpawner.weaponSpawn.size(), 1u);
    // The choice is random, so only the prefix shared by all the models can be checked; rfind with
    // position 0 matches at the start of the name alone.
    EXPECT_EQ(displaySpawner.weaponSpawn[0]->name.rfind("GloveModel_", 0), 0u);
    EXPECT_FLOAT_EQ(displayAnimator.GetFloat(WeaponSpawner::kSpeedAttack), 0.3f);
}

}  // namespace
