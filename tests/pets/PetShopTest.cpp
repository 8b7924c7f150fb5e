// The pet shop on the real play scene: its pools and price, buying by standing in its zone, the free pet
// for a video.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "pets/ShopPet.h"
#include "scene/PlaySceneFixture.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

// Gives the shop tests their shared steps: walking the avatar in and out of the zone, setting the
// cups and swapping the catalogue. After a change of catalogue, level or start cost, UpdateInfo
// must run before the pools and the price follow.
class PetShopTest : public PlaySceneFixture {
protected:
    void BuildShop() {
        Build();
        RunSeconds(0.2);  // the roster is built
    }
    ShopPet& Shop() { return *scene->FindFirstObjectOfType<ShopPet>(); }
    PlayerStatisticsUi& Stats() { return *PlayerStatisticsUi::Instance(); }
    SaveLoadPetManager& Saver() { return *SaveLoadPetManager::Instance(); }
    size_t Owned() { return Saver().GetData().size(); }
    double Cups() { return static_cast<double>(Stats().cupCount); }
    // SetCup adds to the total, so the difference is passed: to go from 5 cups to 7 it adds 2.
    void SetCups(double cups) { Stats().SetCup(AlphabeticNotation(cups) - Stats().cupCount); }
    // The offer counts as shown only when it is fully opaque and also takes touches.
    bool OfferShown() { return Shop().containerRewardPet->alpha == 1.0f && Shop().containerRewardPet->blocksRaycasts; }
    void Enter() {
        // The avatar is placed straight into the zone; the ticks give the zone time to notice it.
        motor->SetPosition(content.layout.petShopZone.position);
        Tick(3);
    }
    void Leave() {
        motor->SetPosition(content.layout.startPosition);
        Tick(3);
    }
    // A catalogue of `count` pets of one rank, indices 100 on, put in place of the shipped one.
    void Catalogue(size_t count, PetData::Rank rank = PetData::Rank::common) {
        std::vector<PetRecord> pets;
        for (size_t i = 0; i < count; ++i) {
            // Copies existing entries and starts over when count is larger than the current
            // catalogue: with 6 entries, pet 6 is a copy of entry 0.
            auto pet = std::make_shared<PetData>(*Saver().dataButtonInfo[i % Saver().dataButtonInfo.size()]);
            pet->indexPet = 100 + static_cast<int>(i);
            pet->currentRank = rank;
            pets.push_back(pet);
        }
        // Replaced only after the loop, which still reads the old entries.
        Saver().dataButtonInfo = pets;
    }
};

TEST_F(PetShopTest, PoolsAreThreeCatalogueEntriesALevelLeavingTheLastFourOut) {
    BuildShop();
    struct Case {
        size_t catalogue;
        size_t pools;
    };
    // The pool count is (entries - 4) / 3, rounded down: 31 gives 27 / 3 = 9, 9 gives 5 / 3 = 1,
    // and 6 gives 2 / 3 = 0.
    for (const Case c : {Case{31, 9}, Case{34, 10}, Case{7, 1}, Case{6, 0}, Case{9, 1}}) {
        Catalogue(c.catalogue);
        Shop().UpdateInfo();
        EXPECT_EQ(Shop().levelPets.size(), c.pools) << c.catalogue;
    }
    Catalogue(31);
    Shop().UpdateInfo();
    std::vector<int> ninth;
    // Indices start at 100, so subtracting it gives the catalogue position. The ninth pool holds
    // 24 to 26, and 27 to 30 are the four left out.
    for (const PetRecord& pet : Shop().levelPets[8].pets) ninth.push_back(pet->indexPet - 100);
    EXPECT_EQ(ninth, (std::vector<int>{24, 25, 26}));
    EXPECT_EQ(Shop().levelPets[8].pets[0], Saver().dataButtonInfo[24]);  // the entries themselves
}

TEST_F(PetShopTest, ThePriceIsTheStartCostTimesTenALevel) {
    BuildShop();
    struct Case {
        int level;
        double startCost;
        const char* text;
    };
    // Level 1 pays the plain start cost and each further level multiplies it by ten: level 3 from
    // 100 is 100 * 10 * 10 = 10000, shown as "10K".
    for (const Case c : {Case{1, 100, "100"}, Case{3, 100, "10K"}, Case{2, 20, "200"}, Case{5, 1, "10K"}}) {
        NimboGame::savesData.currentLevel = c.level;
        Shop().startCost = AlphabeticNotation(c.startCost);
        Shop().UpdateInfo();
        EXPECT_EQ(Shop().cost.ToString(), c.text) << c.level;
        EXPECT_EQ(Shop().costText->text, c.text);
    }
}

TEST_F(PetShopTest, ABoughtPetsFirstNumberIsTheLevelTimesItsRank) {
    BuildShop();
    struct Case {
        PetData::Rank rank;
        int level;
        const char* first;
    };
    // Common counts 1, uncommon 2 and legendary 4, so a legendary pet at level 5 gets 5 * 4 = 20.
    for (const Case c : {Case{PetData::Rank::legendary, 5, "20"}, Case{PetData::Rank::common, 1, "1"},
                         Case{PetData::Rank::uncommon, 3, "6"}}) {
        // All entries share one rank, so the result does not depend on which pet of the pool is
        // bought.
        Catalogue(34, c.rank);
        NimboGame::savesData.currentLevel = c.level;
        Shop().UpdateInfo();
        Shop().BuyPet();
        ASSERT_FALSE(Saver().GetData().empty());
        EXPECT_EQ(Saver().GetData().back()->firstNumber.ToString(), c.first);
        EXPECT_EQ(Saver().GetData().back()->currentRank, c.rank);
    }
}

TEST_F(PetShopTest, ALevelPastThePoolsBuysFromTheLastPool) {
    BuildShop();
    Catalogue(10);  // two pools
    NimboGame::savesData.currentLevel = 7;
    Shop().UpdateInfo();
    Shop().BuyPet();
    ASSERT_EQ(Owned(), 1u);
    // Pool two holds indices 103 to 105. Any of them is right, so a range is checked.
    EXPECT_GE(Saver().GetData()[0]->indexPet, 103);
    EXPECT_LE(Saver().GetData()[0]->indexPet, 105);
}

TEST_F(PetShopTest, CupsForTwoPetsBuyOneEveryProgressTimeThenTheOfferShows) {
    BuildShop();
    const double price = static_cast<double>(Shop().cost);
    const float step = Shop().progressTime;
    SetCups(price * 2);
    Enter();
    // Stops just short of one full period, and the next 0.3 s passes it by about 0.1 s, so the
    // purchase must fall between the two checks.
    RunSeconds(step - 0.2);
    EXPECT_EQ(Owned(), 0u);
    RunSeconds(0.3);
    EXPECT_EQ(Owned(), 1u);
    EXPECT_DOUBLE_EQ(Cups(), price);
    RunSeconds(step);
    EXPECT_EQ(Owned(), 2u);
    EXPECT_DOUBLE_EQ(Cups(), 0.0);
    EXPECT_FALSE(OfferShown());
    // The cups are at 0, so this third period buys nothing and the offer appears instead.
    RunSeconds(step);
    EXPECT_EQ(Owned(), 2u);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(Shop().isProgressActive);
    EXPECT_FALSE(TimerBeforeAdsNB::Instance()->showInter);  // held while the offer is open
    EXPECT_TRUE(Shop().progressBar->gameObject().ActiveSelf());  // waiting at 0
    Leave();
    EXPECT_FALSE(Shop().progressBar->gameObject().ActiveSelf());
}

TEST_F(PetShopTest, EnteringWithoutCupsNeverStartsTheBarUntilTheAvatarComesAgain) {
    BuildShop();
    Enter();
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(Shop().progressBar->gameObject().ActiveSelf());
    SetCups(static_cast<double>(Shop().cost) * 3);
    // Long enough for two purchases, but cups that arrive while the avatar is already standing in
    // the zone do not start the bar; only a new entry does.
    RunSeconds(Shop().progressTime * 2);
    EXPECT_EQ(Owned(), 0u);
    Leave();
    Enter();
    RunSeconds(Shop().progressTime + 0.1);
    EXPECT_EQ(Owned(), 1u);
}

TEST_F(PetShopTest, BuyingAllowsTheInterstitialCountdownAgain) {
    BuildShop();
    TimerBeforeAdsNB::Instance()->showInter = false;  // as a doubled finish reward leaves it
    SetCups(static_cast<double>(Shop().cost));
    Enter();
    RunSeconds(Shop().progressTime + 0.1);
    EXPECT_EQ(Owned(), 1u);
    EXPECT_TRUE(TimerBeforeAdsNB::Instance()->showInter);
}

TEST_F(PetShopTest, TheVideoRewardGrantsAFreePetAndEndsTheTutorial) {
    BuildShop();
    Enter();  // no cups: the offer
    ASSERT_TRUE(OfferShown());
    // Seven cups, so that a charge for the free pet would show in the balance.
    SetCups(7);
    NimboGame::RewardVideoEvent.Invoke(ShopPet::rewardId + 1);
    EXPECT_EQ(Owned(), 0u);  // another offer's id changes nothing
    EXPECT_TRUE(OfferShown());

    Shop().ShowRewardPet();
    NimboGame::RewardVideoEvent.Invoke(ShopPet::rewardId);
    EXPECT_EQ(Owned(), 1u);
    EXPECT_DOUBLE_EQ(Cups(), 7.0);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(NimboGame::savesData.tutorial);
    std::vector<std::string> finished;
    // rfind with position 0 matches only at the start, so this accepts every event name beginning
    // with the prefix, whatever follows it.
    for (const auto& event : analytics.list.events)
        if (event.name.rfind("video_ads_finish", 0) == 0) finished.push_back(event.name);
    EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
