// The skin shop: prices by position, reward slots and their pending mark, the texture on the avatar,
// random skins on display avatars, and the scenery chosen by level.
#include "shops/ShopFixture.h"

#include <algorithm>
#include <set>

#include "shops/SkinScene.h"

namespace {

using shops_test::Skin;

std::vector<SkinData> EightSkins() {
    std::vector<SkinData> skins;
    for (int i = 0; i < 8; ++i) skins.push_back(Skin(i, 5.0 * i, i == 0, i == 0));
    return skins;
}

class SkinShopTest : public ShopFixture {
protected:
    // A first run of the shop (nothing stored), whatever an earlier case of the test saved.
    void Start(std::vector<SkinData> assets = EightSkins()) {
        BuildBase();
        NimboGame::savesData.saveSkinJson.clear();
        AddSkinShop(std::move(assets));
        Frame(2);
    }
    bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().ActiveSelf(); }
};

TEST_F(SkinShopTest, PricesDoubleByPositionWhateverTheAssetsSay) {
    Start();
    const double expected[] = {40, 80, 160, 320, 640, 1280, 2560, 5120};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(skins->saveData[i].price, AlphabeticNotation(expected[i])) << i;
    EXPECT_EQ(SkinButtonAt(2).priceText->text, AlphabeticNotation(160.0).ToString());
    // The stored text holds the computed prices too.
    EXPECT_NE(NimboGame::savesData.saveSkinJson.find(AlphabeticNotation(160.0).ToJson()), std::string::npos)
        << NimboGame::savesData.saveSkinJson;
}

TEST_F(SkinShopTest, EveryFourthButtonIsARewardSlotWhileItsSkinIsLocked) {
    struct Case {
        const char* why;
        bool seventhOwned;
        std::vector<size_t> slots;  // buttons showing the video button
    };
    const Case cases[] = {
        {"positions 3 and 7 are reward slots", false, {3, 7}},
        {"an owned reward slot shows the normal owned state", true, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<SkinData> assets = EightSkins();
        assets[7].isOpen = c.seventhOwned;
        Start(assets);
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const bool slot = std::find(c.slots.begin(), c.slots.end(), i) != c.slots.end();
            EXPECT_EQ(Shown(SkinButtonAt(i).rewardButton), slot);
            EXPECT_EQ(Shown(SkinButtonAt(i).currentButton), !slot && i != 0);  // the equipped one hides it
        }
    }
}

TEST_F(SkinShopTest, BuyingWithDamageReTexturesTheAvatarAtExactlyThePrice) {
    Start();
    EXPECT_EQ(meshes[0]->material.textureId, "skin_0");  // the equipped skin at start-up
    Hold(80, 0);
    SkinButtonAt(1).currentButton->Click();
    EXPECT_EQ(stats->GetCurrentDamage(), AlphabeticNotation::zero);
    for (const auto& mesh : meshes) {
        EXPECT_EQ(mesh->material.textureId, "skin_1");
        EXPECT_EQ(mesh->material.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "only the texture changes";
    }
    EXPECT_TRUE(skins->saveData[1].isSelect);
    EXPECT_FALSE(skins->saveData[0].isSelect);
}

TEST_F(SkinShopTest, AVideoGrantsOnlyTheSkinOfTheButtonThatAskedAndOnlyOnce) {
    Start();
    SkinButtonAt(7).rewardButton->Click();
    EXPECT_TRUE(SkinButtonAt(7).activeReward);
    for (int id : {3000, 4000}) NimboGame::RewardVideoEvent.Invoke(id);
    EXPECT_FALSE(skins->saveData[7].isOpen) << "the glove and trail ids grant no skin";
    RunGameSeconds(1.5);  // the house video pays 1000
    house->CloseOverlay();
    Frame();  // the next video loads
    EXPECT_TRUE(skins->saveData[7].isSelect);
    EXPECT_FALSE(SkinButtonAt(7).activeReward);
    EXPECT_FALSE(skins->saveData[3].isOpen);

    // Button 7 heard the event after button 3 (it subscribed later): were its mark still set, the next
    // 1000 would put skin 7 back on after skin 3.
    SkinButtonAt(3).rewardButton->Click();
    RunGameSeconds(1.5);
    EXPECT_TRUE(skins->saveData[3].isSelect) << "the later video grants its own skin";
    EXPECT_FALSE(skins->saveData[7].isSelect) << "and not the earlier button's again";
}

TEST_F(SkinShopTest, AVideoClosedEarlyOrFailingLeavesTheSlotToTryAgain) {
    Start();
    SkinButtonAt(3).rewardButton->Click();
    Frame();
    house->CloseOverlay();  // closed before it paid
    EXPECT_FALSE(SkinButtonAt(3).activeReward);
    EXPECT_FALSE(skins->saveData[3].isOpen);
    NimboGame::RewardVideoEvent.Invoke(1000);  // someone else's reward later
    EXPECT_FALSE(skins->saveData[3].isOpen);

    Frame();                                // the next video loads
    SkinButtonAt(3).rewardButton->Click();  // tried again
    RunGameSeconds(1.5);
    EXPECT_TRUE(skins->saveData[3].isSelect);
}

TEST_F(SkinShopTest, AVideoEarnedWhileTheShopWasHiddenLeavesNoMarkBehind) {
    Start();
    SkinButtonAt(3).rewardButton->Click();
    SkinButtonAt(3).gameObject().SetActive(false);  // the shop closed during the video: the reward goes unheard
    RunGameSeconds(1.5);
    house->CloseOverlay();
    Frame();
    SkinButtonAt(3).gameObject().SetActive(true);
    EXPECT_FALSE(skins->saveData[3].isOpen);
    EXPECT_FALSE(SkinButtonAt(3).activeReward);
    SkinButtonAt(7).rewardButton->Click();
    RunGameSeconds(1.5);
    EXPECT_TRUE(skins->saveData[7].isSelect);
    EXPECT_FALSE(skins->saveData[3].isOpen) << "the other button's reward is not this one's";
}

TEST_F(SkinShopTest, DisplayAvatarsWearRandomSkinsOfTheAssetsLockedOnesIncluded) {
    Start();
    std::set<std::string> worn;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& display = scene->CreateObject("Display");
        auto& mesh = scene->CreateObject("Body", &display.transform()).AddComponent<engine::MeshRenderer>();
        auto& controllerOfDisplay = display.AddComponent<ActiveSkinController>();
        controllerOfDisplay.meshRenderers.emplace_back(&mesh);
        controllerOfDisplay.liderbordPlayer = true;
        Frame();
        worn.insert(mesh.material.textureId);
    }
    EXPECT_GT(worn.size(), 2u);
    for (const std::string& id : worn) EXPECT_EQ(id.rfind("skin_", 0), 0u);
    // The player's avatar is not a display avatar: the plain form does nothing.
    skinController->ActiveSkin();
    EXPECT_EQ(meshes[0]->material.textureId, "skin_0");
}

class SkinSceneTest : public ShopFixture {
protected:
    SkinScene& AddSceneries(size_t count) {
        auto& selector = scene->CreateObject("SkinScene").AddComponent<SkinScene>();
        for (size_t i = 0; i < count; ++i)
            selector.modelScene.emplace_back(&scene->CreateObject("Scenery" + std::to_string(i)));
        return selector;
    }
    size_t Shown(const SkinScene& selector) const {
        size_t shown = selector.modelScene.size();
        for (size_t i = 0; i < selector.modelScene.size(); ++i)
            if (selector.modelScene[i]->ActiveSelf()) {
                EXPECT_EQ(shown, selector.modelScene.size()) << "one scenery at a time";
                shown = i;
            }
        return shown;
    }
};

TEST_F(SkinSceneTest, TheLevelPicksTheSceneryAndARestartPicksAgain) {
    struct Case {
        size_t sceneries;
        int level;
        size_t shown;
    };
    const Case cases[] = {{2, 1, 0}, {2, 2, 1}, {2, 5, 0}, {3, 3, 2}, {3, 4, 0}, {3, 6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sceneries) + " sceneries, level " + std::to_string(c.level));
        BuildBase();
        NimboGame::savesData.currentLevel = c.level;
        SkinScene& selector = AddSceneries(c.sceneries);
        Frame();
        EXPECT_EQ(Shown(selector), c.shown);
    }
    // After a restart the current level decides again.
    BuildBase();
    SkinScene& selector = AddSceneries(3);
    Frame();
    EXPECT_EQ(Shown(selector), 0u);
    NimboGame::savesData.currentLevel = 2;
    updateAll->RestartLevel();
    EXPECT_EQ(Shown(selector), 1u);
}

}  // namespace
