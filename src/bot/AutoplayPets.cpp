// The bot's pet errands: it walks onto the pet shop's pad when its cups pay for a pet and, after paying,
// still hold what the level's gate wants (and keep an open gate open), at most three pets a level and only
// while a pet of the level can beat an equipped one; after
// every new pet it opens the roster, equips the best three and closes it again. Until it has a few pets it
// also watches the roster's free-pet video now and then, as a player who likes pets would.
#include <memory>
#include <string>
#include <vector>

#include "bot/AutoplayHabit.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "pets/ShopPet.h"

namespace {

constexpr int kPurchasesPerLevel = 3;
constexpr int kFreePetsUntil = 4;          // owned pets after which the free-pet video is left alone
constexpr double kFreePetEvery = 150.0;    // game seconds between free-pet videos
constexpr double kFreePetFirst = 200.0;    // not before the tutorial's own pet

class AutoplayPets : public AutoplayHabit {
public:
    void Act(engine::Scene& scene, const AutoplayContext& context) override {
        Find(scene);
        const SaveLoadPetManager* saver = SaveLoadPetManager::Instance();
        const int owned = saver ? static_cast<int>(saver->saveDataButtonInfo.size()) : 0;
        rosterLoaded = saver && saver->Started();
        const int level = NimboGame::savesData.currentLevel;
        if (level != purchaseLevel) {
            purchaseLevel = level;
            boughtThisLevel = 0;
        }
        if (seenOwned < 0) seenOwned = owned;  // pets of an earlier session are not this level's purchases
        if (owned > seenOwned) boughtThisLevel += owned - seenOwned;
        seenOwned = owned;
        const bool wanted = wantShop;
        wantShop = WantsToBuy(context);
        if (wanted && !wantShop) returning = true;
        if (returning && shop && glm::length(context.avatar - BackFromShop()) < 1.0f) returning = false;
        EquipTheBest(scene, owned, context.gameSeconds);

        const PetManager* manager = PetManager::Instance();
        petsOwned = owned;
        petsEquipped = manager ? static_cast<int>(manager->selectButton.size()) : 0;
        petBonus = manager ? manager->fullDamagePetFirst.ToString() : "0";
    }

    std::optional<glm::vec3> Destination(const engine::Scene& /*scene*/, const AutoplayContext& /*context*/) override {
        if (!shop) return std::nullopt;
        if (wantShop) return shop->transform().Position();
        // Back off the pad toward the start, where the bot's own way into the lane begins.
        if (returning) return BackFromShop();
        return std::nullopt;
    }

    void AppendReport(std::string& json) const override {
        // From the last frame: the report is written once the scene is gone.
        json += ",\"petsOwned\":" + std::to_string(petsOwned);
        json += ",\"petsEquipped\":" + std::to_string(petsEquipped);
        json += ",\"petBonus\":\"" + petBonus + "\"";
    }

    void TakeEvents(std::vector<AutoplayEvent>& events) override {
        // Those of an earlier session are no news, once the roster has loaded them.
        if (petsAnnounced < 0 && rosterLoaded) petsAnnounced = petsOwned;
        if (petsAnnounced < 0) return;
        for (; petsAnnounced < petsOwned; ++petsAnnounced) events.push_back({"pet"});
    }

private:
    glm::vec3 BackFromShop() const {
        const glm::vec3 pad = shop->transform().Position();
        return {pad.x, pad.y, pad.z - 6.0f};
    }

    void Find(engine::Scene& scene) {
        if (!shop) shop.Reset(scene.FindFirstObjectOfType<ShopPet>());
        if (!petsButton)
            if (engine::GameObject* button = scene.Find("PetsButton")) petsButton.Reset(button->GetComponent<engine::Button>());
        if (!window || !bestButton)
            for (const auto& object : scene.Objects()) {
                if (object->name == "PetsWindow") window.Reset(object->GetComponent<engine::ModalWindow>());
                if (object->name == "EquipBestButton") bestButton.Reset(object->GetComponent<engine::Button>());
                if (object->name == "FreePetButton") freeButton.Reset(object->GetComponent<engine::Button>());
            }
    }

    bool WantsToBuy(const AutoplayContext& context) const {
        const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
        const ExitBlock* gate = ExitBlock::Instance();
        if (!shop || !stats || boughtThisLevel >= kPurchasesPerLevel || !Improves()) return false;
        const double cups = static_cast<double>(stats->cupCount);
        const double price = static_cast<double>(shop->cost);
        // What the gate asks for stays in hand: a purchase never delays the next level.
        double keep = context.cupsForNextGate;
        const int level = NimboGame::savesData.currentLevel;
        if (gate && level >= 1 && level <= static_cast<int>(gate->levelOpen.size()))
            keep = gate->levelOpen[static_cast<size_t>(level - 1)];
        return cups >= price && cups - price >= keep;
    }

    // A pet of this level (first number level × 1, 2 or 4) can still beat an equipped one: a free place,
    // or an equipped pet below even a common pet of this level.
    static bool Improves() {
        const PetManager* manager = PetManager::Instance();
        if (!manager || static_cast<int>(manager->selectButton.size()) < PetManager::maxEquipped) return true;
        const AlphabeticNotation common(static_cast<double>(NimboGame::savesData.currentLevel));
        for (const auto& button : manager->selectButton)
            if (button && button->currentPet && button->currentPet->firstNumber < common) return true;
        return false;
    }

    // Open the roster, press "Equip the best" (or the free pet's video), close it: one step a frame, as a
    // player's taps would be.
    void EquipTheBest(engine::Scene& scene, int owned, double now) {
        if (!petsButton || !window) return;
        switch (equipStep) {
            case 0:
                if (owned > equippedFor) {
                    petsButton->Click();
                    equipStep = 1;
                    watchFree = false;
                } else if (owned < kFreePetsUntil && NimboGame::savesData.tutorial && now >= nextFreePet &&
                           freeButton && !engine::ModalWindow::AnyOpen(scene)) {
                    petsButton->Click();
                    equipStep = 1;
                    watchFree = true;
                    nextFreePet = now + kFreePetEvery;
                }
                break;
            case 1:
                if (watchFree && freeButton)
                    freeButton->Click();
                else if (bestButton)
                    bestButton->Click();
                equipStep = 2;
                break;
            default:
                window->Close();
                if (!watchFree) equippedFor = owned;
                equipStep = 0;
                break;
        }
    }

    engine::Ref<ShopPet> shop;
    engine::Ref<engine::Button> petsButton;
    engine::Ref<engine::ModalWindow> window;
    engine::Ref<engine::Button> bestButton;
    engine::Ref<engine::Button> freeButton;
    bool watchFree = false;
    double nextFreePet = kFreePetFirst;
    bool wantShop = false;
    bool returning = false;
    int petsOwned = 0;
    int petsEquipped = 0;
    std::string petBonus = "0";
    int seenOwned = -1;
    int petsAnnounced = -1;
    bool rosterLoaded = false;
    int equippedFor = 0;
    int equipStep = 0;
    int purchaseLevel = 0;
    int boughtThisLevel = 0;
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayPets() { return std::make_unique<AutoplayPets>(); }

