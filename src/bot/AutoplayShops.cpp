// The bot's shopping: through the Shop window it buys the next glove, trail or skin once it can spare the
// price, and equips it (buying equips). Gloves and skins cost damage, so it keeps at least as much damage
// as it spends (the walls still need punching); trails cost cups, so it buys one when the current gate
// stays open with the cups left or, before that, when it costs at most a third of the cups held. Once a
// minute it visits the glove stand and the trail pad, so the offers come up. Report: "glovesOwned",
// "trailsOwned", "skinsOwned".
#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "bot/AutoplayHabit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "shops/ButtonSkin.h"
#include "shops/ButtonTrail.h"
#include "shops/ButtonWeaponShop.h"
#include "shops/ShopSkinManager.h"
#include "shops/ShopTrailManager.h"
#include "shops/ShopWeaponManager.h"

namespace {

constexpr double kLookEvery = 2.0;         // game seconds between shopping thoughts
constexpr double kVisitEvery = 65.0;       // game seconds between walks to the offer zones
constexpr double kGiveUpAfter = 25.0;      // game seconds before a walk to the zones is dropped
constexpr double kSkinDamageFactor = 4.0;  // skins are for show: bought only with plenty to spare
constexpr double kCheapTrailShare = 3.0;   // a trail costing a third of the cups held is cheap

template <class Entry>
int CountOwned(const std::vector<Entry>& list) {
    int n = 0;
    for (const Entry& e : list) n += e.isOpen ? 1 : 0;
    return n;
}

// The first locked entry after the equipped one (the next upgrade), or -1.
template <class Entry>
int NextLocked(const std::vector<Entry>& list) {
    int equipped = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].isSelect) equipped = static_cast<int>(i);
    for (size_t i = static_cast<size_t>(equipped + 1); i < list.size(); ++i)
        if (!list[i].isOpen) return static_cast<int>(i);
    return -1;
}

class AutoplayShops : public AutoplayHabit {
public:
    void Act(engine::Scene& scene, const AutoplayContext& context) override {
        Remember(scene);
        if (pending) {  // the window opened last frame: its buttons have started, press and close
            if (pending->button) pending->button->Click();
            if (window) window->Close();
            pending.reset();
            return;
        }
        if (context.gameSeconds < nextLook) return;
        nextLook = context.gameSeconds + kLookEvery;
        if (engine::ModalWindow::AnyOpen(scene)) return;
        std::optional<Purchase> purchase = Choose(context);
        if (!purchase || !window || !shopButton) return;
        shopButton->Click();
        if (engine::GameObject* tab = FindActive(scene, purchase->tab))
            if (auto* b = tab->GetComponent<engine::Button>()) b->Click();
        pending = purchase;
    }

    std::optional<glm::vec3> Destination(const engine::Scene& scene, const AutoplayContext& context) override {
        if (context.gameSeconds < nextVisit) return std::nullopt;
        if (visitStarted < 0.0) visitStarted = context.gameSeconds;
        const char* zone = visitingTrailPad ? "TrailPad" : "GloveStand";
        const engine::GameObject* target = scene.Find(zone);
        const bool tooLong = context.gameSeconds - visitStarted > kGiveUpAfter;
        if (!target || tooLong) {
            FinishVisit(context);
            return std::nullopt;
        }
        const glm::vec3 at = target->transform().Position();
        if (glm::length(glm::vec2(at.x - context.avatar.x, at.z - context.avatar.z)) < 0.8f) {
            if (visitingTrailPad) FinishVisit(context);
            visitingTrailPad = !visitingTrailPad;
        }
        return at;
    }

    void AppendReport(std::string& json) const override {
        json += ",\"glovesOwned\":" + std::to_string(glovesOwned);
        json += ",\"trailsOwned\":" + std::to_string(trailsOwned);
        json += ",\"skinsOwned\":" + std::to_string(skinsOwned);
    }

    void TakeEvents(std::vector<AutoplayEvent>& events) override {
        const struct {
            int owned;
            int& announced;
            const char* name;
        } kinds[] = {{glovesOwned, glovesAnnounced, "glove"}, {trailsOwned, trailsAnnounced, "trail"},
                     {skinsOwned, skinsAnnounced, "skin"}};
        for (const auto& kind : kinds) {
            // What the game starts with (once its shop has loaded: the first one is always owned) is no news.
            if (kind.announced < 0 && kind.owned > 0) kind.announced = kind.owned;
            if (kind.announced < 0) continue;
            for (; kind.announced < kind.owned; ++kind.announced) events.push_back({kind.name});
        }
    }

private:
    struct Purchase {
        const char* tab;
        engine::Ref<engine::Button> button;
    };

    void FinishVisit(const AutoplayContext& context) {
        nextVisit = context.gameSeconds + kVisitEvery;
        visitStarted = -1.0;
        visitingTrailPad = false;
    }

    static engine::GameObject* FindActive(engine::Scene& scene, const char* name) { return scene.Find(name); }

    void Remember(engine::Scene& scene) {
        gloves = ShopWeaponManager::Instance();
        skins = ShopSkinManager::Instance();
        if (!trails) trails = scene.FindFirstObjectOfType<ShopTrailManager>();
        if (!window) {
            for (const auto& object : scene.Objects())
                if (object->name == "ShopWindow") window = object->GetComponent<engine::ModalWindow>();
        }
        if (!shopButton)
            if (engine::GameObject* b = scene.Find("ShopButton")) shopButton = b->GetComponent<engine::Button>();
        if (gloves) glovesOwned = CountOwned(gloves->saveData);
        if (trails) trailsOwned = CountOwned(trails->saveData);
        if (skins) skinsOwned = CountOwned(skins->saveData);
    }

    // Cups the gate of the current level needs held when the player passes it (0 once it was opened).
    static double GateReserve() {
        const ExitBlock* gate = ExitBlock::Instance();
        if (!gate || gate->openLevels >= gate->currentLevel) return 0.0;
        const int index = gate->currentLevel - 1;
        if (index < 0 || index >= static_cast<int>(gate->levelOpen.size())) return 0.0;
        return gate->levelOpen[static_cast<size_t>(index)];
    }

    std::optional<Purchase> Choose(const AutoplayContext& context) {
        const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
        if (!stats) return std::nullopt;
        const double damage = static_cast<double>(stats->GetCurrentDamage());
        const double cups = static_cast<double>(stats->GetCup());
        if (gloves) {
            const int next = NextLocked(gloves->saveData);
            if (next >= 0 && static_cast<size_t>(next) < gloves->buttonWeapon.size()) {
                const double price = static_cast<double>(gloves->saveData[static_cast<size_t>(next)].price);
                if (damage - price >= price)
                    if (ButtonWeaponShop* b = gloves->buttonWeapon[static_cast<size_t>(next)].Get())
                        return Purchase{"TabGloves", b->currentButton};
            }
        }
        if (trails) {
            const int next = NextLocked(trails->saveData);
            if (next >= 0 && static_cast<size_t>(next) < trails->buttonTrails.size()) {
                const double price = static_cast<double>(trails->saveData[static_cast<size_t>(next)].price);
                // With the gate covered it keeps a reserve; before that, only a trail cheap beside what it
                // holds (as a player takes the first few), since it walks through an open gate at once.
                const bool spare = context.cupsForNextGate <= 0.0 ? cups - price >= GateReserve()
                                                                 : price * kCheapTrailShare <= cups;
                if (spare)
                    if (ButtonTrail* b = trails->buttonTrails[static_cast<size_t>(next)].Get())
                        return Purchase{"TabTrails", b->currentButton};
            }
        }
        if (skins) {
            for (size_t i = 0; i < skins->saveData.size() && i < skins->buttonTrails.size(); ++i) {
                ButtonSkin* b = skins->buttonTrails[i].Get();
                if (skins->saveData[i].isOpen || !b || !b->currentButton || !b->currentButton->gameObject().ActiveSelf())
                    continue;  // owned, or a reward slot (a video, not a purchase)
                if (damage >= kSkinDamageFactor * static_cast<double>(skins->saveData[i].price))
                    return Purchase{"TabSkins", b->currentButton};
                break;  // the cheapest locked skin decides
            }
        }
        return std::nullopt;
    }

    ShopWeaponManager* gloves = nullptr;
    ShopSkinManager* skins = nullptr;
    engine::Ref<ShopTrailManager> trails;
    engine::Ref<engine::ModalWindow> window;
    engine::Ref<engine::Button> shopButton;
    std::optional<Purchase> pending;
    double nextLook = 0.0;
    double nextVisit = 65.0;
    double visitStarted = -1.0;  // when the current walk to the zones began, -1 while none
    bool visitingTrailPad = false;
    int glovesOwned = 0, trailsOwned = 0, skinsOwned = 0;
    int glovesAnnounced = -1, trailsAnnounced = -1, skinsAnnounced = -1;
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayShops() { return std::make_unique<AutoplayShops>(); }
