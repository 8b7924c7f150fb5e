// The bot and the tutorial: it follows the guide line to the pet shop in the last step (buying the pet
// is the pet shop's habit), and reports whether the tutorial was completed, after how much game time,
// and the furthest step it reached.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "content/AutoplayHabit.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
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

    std::optional<glm::vec3> Destination(const engine::Scene& /*scene*/, const AutoplayContext& context) override {
        const Tutorial* tutorial = Tutorial::Instance();
        if (!tutorial || leg == Leg::Done) return std::nullopt;
        if (leg == Leg::None) {
            if (NimboGame::savesData.tutorial || tutorial->textTutorial.size() < 4 || !tutorial->textTutorial[3] ||
                !tutorial->textTutorial[3]->ActiveSelf())
                return std::nullopt;
            leg = Leg::ToShop;
            legStart = context.gameSeconds;
        }
        // The shop stands beside the run, so the bot is led back to the bag, where its own way onto the
        // run starts. Each leg gives up after a while rather than stall the run.
        const glm::vec3 goal = leg == Leg::ToShop ? tutorial->treeTarget : tutorial->firstTarget;
        if (glm::distance(context.avatar, goal) < Tutorial::reachDistance ||
            context.gameSeconds - legStart > kGiveUpSeconds) {
            leg = leg == Leg::ToShop ? Leg::Back : Leg::Done;
            legStart = context.gameSeconds;
            return leg == Leg::Back ? std::optional<glm::vec3>(tutorial->firstTarget) : std::nullopt;
        }
        return goal;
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
    enum class Leg { None, ToShop, Back, Done };
    static constexpr double kGiveUpSeconds = 20.0;  // game time for each leg
    Leg leg = Leg::None;
    double legStart = 0.0;
    int furthestStep = 0;         // 1..4, the last caption seen
    std::optional<double> doneAt;  // game seconds when the tutorial completed
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayTutorial() { return std::make_unique<AutoplayTutorial>(); }
