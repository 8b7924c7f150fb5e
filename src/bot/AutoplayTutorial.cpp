// The bot and the tutorial: in the last step, once it holds the cups for a pet, it runs to the pet shop
// and stands on the pad until the purchase ends the tutorial, then goes back to the bag; it reports whether the tutorial was completed, after how much game time,
// and the furthest step it reached.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "bot/AutoplayHabit.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/ShopPet.h"
#include "tutorial/Tutorial.h"

namespace {

class AutoplayTutorial : public AutoplayHabit {
public:
    void Act(engine::Scene& /*scene*/, const AutoplayContext& context) override {
        const Tutorial* tutorial = Tutorial::Instance();
        if (!looked) {
            looked = true;
            doneBefore = NimboGame::savesData.tutorial;
        }
        if (!tutorial) return;
        for (size_t i = 0; i < tutorial->textTutorial.size(); ++i)
            if (tutorial->textTutorial[i] && tutorial->textTutorial[i]->ActiveSelf())
                furthestStep = std::max(furthestStep, static_cast<int>(i) + 1);
        if (!doneAt && NimboGame::savesData.tutorial && !doneBefore) doneAt = context.gameSeconds;
    }

    std::optional<glm::vec3> Destination(const engine::Scene& scene, const AutoplayContext& context) override {
        const Tutorial* tutorial = Tutorial::Instance();
        if (!tutorial || leg == Leg::Done) return std::nullopt;
        if (leg == Leg::None) {
            if (!InLastStep(*tutorial) || !CanAffordPet(scene)) return std::nullopt;
            leg = Leg::ToShop;
            legStart = context.gameSeconds;
        }
        const double elapsed = context.gameSeconds - legStart;
        const bool there = glm::distance(context.avatar, Goal(*tutorial)) < Tutorial::reachDistance;
        switch (leg) {
            case Leg::ToShop:
                if (there) Next(Leg::InShop, context);
                else if (elapsed > kLegSeconds) Next(Leg::Back, context);
                break;
            case Leg::InShop:
                // Stands on the shop's pad while the purchase fills, as the last caption asks.
                if (NimboGame::savesData.tutorial || elapsed > kShopSeconds) Next(Leg::Back, context);
                break;
            case Leg::Back:
                // The shop stands beside the run: back to the bag, where the bot's own way onto the run
                // starts (left outside the fence, its steering walked along it and stalled the run).
                if (there || elapsed > kLegSeconds)
                    Next(NimboGame::savesData.tutorial || ++attempts >= kAttempts ? Leg::Done : Leg::None, context);
                break;
            default:
                break;
        }
        if (leg == Leg::None || leg == Leg::Done) return std::nullopt;
        return Goal(*tutorial);
    }

    void AppendReport(std::string& json) const override {
        json += ",\"tutorialDone\":";
        json += NimboGame::savesData.tutorial ? "true" : "false";
        json += ",\"tutorialSeconds\":";
        if (doneAt) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", *doneAt);
            json += seconds;
        } else {
            json += "null";
        }
        json += ",\"tutorialStep\":" + std::to_string(furthestStep);
    }

private:
    bool looked = false;
    bool doneBefore = false;      // finished in an earlier run: no time to report
    enum class Leg { None, ToShop, InShop, Back, Done };
    static constexpr double kLegSeconds = 20.0;  // game time to walk a leg before giving it up
    static constexpr double kShopSeconds = 8.0;  // game time on the pad (the purchase takes 5)
    static constexpr int kAttempts = 3;

    static bool InLastStep(const Tutorial& tutorial) {
        return !NimboGame::savesData.tutorial && tutorial.textTutorial.size() >= 4 && tutorial.textTutorial[3] &&
               tutorial.textTutorial[3]->ActiveSelf();
    }
    // Goes only with the cups for a pet: without them the shop offers a video, which this player declines.
    static bool CanAffordPet(const engine::Scene& scene) {
        const ShopPet* shop = scene.FindFirstObjectOfType<ShopPet>();
        const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
        return shop && stats && stats->GetCup() >= shop->cost;
    }
    glm::vec3 Goal(const Tutorial& tutorial) const {
        return leg == Leg::Back ? tutorial.firstTarget : tutorial.treeTarget;
    }
    void Next(Leg to, const AutoplayContext& context) {
        leg = to;
        legStart = context.gameSeconds;
    }

    Leg leg = Leg::None;
    double legStart = 0.0;
    int attempts = 0;
    int furthestStep = 0;         // 1..4, the last caption seen
    std::optional<double> doneAt;  // game seconds when the tutorial completed
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayTutorial() { return std::make_unique<AutoplayTutorial>(); }
