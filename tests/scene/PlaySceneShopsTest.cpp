// The shops as the play scene wires them: the Shop button and window, the avatar's glove, skin and
// ribbon, and the two reward zones.
#include "scene/PlaySceneFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "scene/components/PriceMark.h"
#include "shops/ButtonSkin.h"
#include "shops/ButtonTrail.h"
#include "shops/ButtonWeaponShop.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopTrailManager.h"
#include "shops/ShopWeaponManager.h"
#include "shops/TrailController.h"

namespace {

class PlaySceneShopsTest : public PlaySceneFixture {
protected:
    // The interstitial clock is process-wide; a run before this one must not bring an advert (and its
    // paused clock) into the minute these tests wait.
    PlaySceneShopsTest() { NimboGame::timerShowAd = 0.0f; }

    engine::GameObject& Named(const char* name) {
        for (const auto& object : scene->Objects())
            if (object->name == name) return *object;
        ADD_FAILURE() << "no object " << name;
        return *scene->Objects().front();
    }
    engine::Button& ButtonNamed(const char* name) { return *Named(name).GetComponent<engine::Button>(); }
    engine::CanvasGroup& Container(const char* name) { return *Named(name).GetComponent<engine::CanvasGroup>(); }
};

TEST_F(PlaySceneShopsTest, TheAvatarWearsTheEquippedGloveSkinAndTrail) {
    Build();
    engine::GameObject& player = *scene->FindWithTag("Player");
    for (const char* hand : {"HandLeft", "HandRight"}) {
        const engine::Transform* anchor = nullptr;
        // The player's own hand: rivals are built from the same model.
        for (const auto& object : scene->Objects())
            for (const engine::Transform* t = &object->transform(); t && object->name == hand; t = t->Parent())
                if (t == &player.transform()) anchor = &object->transform();
        ASSERT_NE(anchor, nullptr);
        ASSERT_EQ(anchor->ChildCount(), 1u) << hand << " holds one glove model";
        EXPECT_EQ(anchor->GetChild(0)->gameObject().name, "Glove_" + content.shops.gloves[0].shape);
    }
    for (const char* part : {"Body", "Head"})
        EXPECT_EQ(Named(part).GetComponent<engine::MeshRenderer>()->material.textureId, content.shops.skins[0].texture);
    const auto* trails = player.GetComponent<TrailController>();
    ASSERT_NE(trails, nullptr);
    ASSERT_EQ(trails->trailRenderers.size(), 1u);
    EXPECT_EQ(trails->trailRenderers[0]->colorGradient.keys.front().color, content.shops.trails[0].gradient.front().color);
}

TEST_F(PlaySceneShopsTest, TheShopButtonOpensOneWindowWhoseTabsShowEachGrid) {
    Build();
    ButtonNamed("ShopButton").Click();
    Tick();
    auto* window = Named("ShopWindow").GetComponent<engine::ModalWindow>();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(engine::ModalWindow::AnyOpen(*scene));
    EXPECT_EQ(ShopWeaponManager::Instance()->buttonWeapon.size(), content.shops.gloves.size());

    struct Case {
        const char* tab;
        size_t visible;  // buttons of the open tab that are shown
    };
    const Case cases[] = {{"TabTrails", content.shops.trails.size()},
                          {"TabSkins", content.shops.skins.size()},
                          {"TabGloves", content.shops.gloves.size()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ButtonNamed(c.tab).Click();
        size_t gloves = 0, trails = 0, skins = 0;
        for (const auto& b : ShopWeaponManager::Instance()->buttonWeapon) gloves += b->gameObject().ActiveInHierarchy();
        for (const auto& b : scene->FindFirstObjectOfType<ShopTrailManager>()->buttonTrails)
            trails += b->gameObject().ActiveInHierarchy();
        for (const auto& b : ShopSkinManager::Instance()->buttonTrails) skins += b->gameObject().ActiveInHierarchy();
        EXPECT_EQ(gloves + trails + skins, c.visible) << "one grid at a time";
    }

    // A glove bought through the window's own button: damage at exactly the price. Its padlock shows
    // while the damage falls short and goes once it covers the price.
    Tick();  // the shown buttons start
    ShopWeaponManager& shop = *ShopWeaponManager::Instance();
    PlayerStatisticsUi& stats = *PlayerStatisticsUi::Instance();
    const PriceMark* mark = shop.buttonWeapon[1]->gameObject().GetComponent<PriceMark>();
    ASSERT_NE(mark, nullptr);
    stats.SetDamage(shop.saveData[1].price - stats.GetCurrentDamage() - AlphabeticNotation(1.0));
    Tick();
    EXPECT_FALSE(mark->Affordable());
    EXPECT_TRUE(mark->lock->ActiveSelf());
    stats.SetDamage(AlphabeticNotation(1.0));
    Tick();
    EXPECT_TRUE(mark->Affordable());
    EXPECT_FALSE(mark->lock->ActiveSelf()) << "no padlock on what the player can pay";
    shop.buttonWeapon[1]->currentButton->Click();
    EXPECT_TRUE(shop.saveData[1].isSelect);
    EXPECT_EQ(stats.GetCurrentDamage(), AlphabeticNotation::zero);

    window->Close();
    Tick();
    EXPECT_FALSE(engine::ModalWindow::AnyOpen(*scene));
}

TEST_F(PlaySceneShopsTest, TheGloveStandAndTrailPadMakeTheirOffersOnlyForThePlayer) {
    Build();
    RunSeconds(61.0);
    // Something else walking in (a rival's body, a ball) is not the player.
    engine::GameObject& ball = scene->CreateObject("Ball");
    ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
    ball.AddComponent<engine::TriggerBody>();
    ball.transform().localPosition = content.shops.gloveStand.position + glm::vec3(0, 0.5f, 0);
    Tick(3);
    EXPECT_EQ(Container("GloveReward").alpha, 0.0f);

    for (const auto& [zone, container] : {std::pair{content.shops.gloveStand, "GloveReward"},
                                          std::pair{content.shops.trailPad, "TrailReward"}}) {
        SCOPED_TRACE(container);
        motor->SetPosition(zone.position);
        Tick(3);
        EXPECT_EQ(Container(container).alpha, 1.0f);
        EXPECT_TRUE(Container(container).blocksRaycasts);
        motor->SetPosition(content.layout.startPosition);
        Tick(3);
    }
}

}  // namespace
