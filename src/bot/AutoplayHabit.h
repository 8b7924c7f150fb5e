#pragma once
// A subsystem's part of the autoplay bot, kept in the subsystem's own file (AutoplayPets.cpp, ...): what
// it does each frame through the UI (buy, equip, collect, tap an offer), where it wants the avatar to
// walk, and what it adds to the bot's JSON report. MakeAutoplayHabits lists them; the bot asks each in
// that order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Random;
class Scene;
}  // namespace engine

// Something a habit got done, named for a screenshot of it: taken once no window covers the HUD, or at
// once when it is about what a window shows.
struct AutoplayEvent {
    std::string name;
    bool overWindows = false;
};

// What the bot knows that a habit may use.
struct AutoplayContext {
    double gameSeconds = 0.0;
    glm::vec3 avatar{0.0f};        // the avatar's feet
    bool casual = false;           // the "casual" style: slower, less careful
    double cupsForNextGate = 0.0;  // cups the current level's gate still wants (0 when open or none)
    engine::Random* rng = nullptr;
};

class AutoplayHabit {
public:
    virtual ~AutoplayHabit() = default;
    // Each frame after the bot has looked at the scene and before it steers; may click UI buttons.
    virtual void Act(engine::Scene& scene, const AutoplayContext& context) = 0;
    // Where the avatar should go now, taking over from the bot's own goals; nullopt to leave them be.
    virtual std::optional<glm::vec3> Destination(const engine::Scene& /*scene*/, const AutoplayContext& /*context*/) {
        return std::nullopt;
    }
    // Appends ,"key":value members to the report's JSON object.
    virtual void AppendReport(std::string& /*json*/) const {}
    // Appends each thing it got done since the last call ("pet", "glove", "gift", ...).
    virtual void TakeEvents(std::vector<AutoplayEvent>& /*events*/) {}
};

// Every subsystem's habit, in the order the bot asks them (AutoplayHabits.cpp: one line each).
std::vector<std::unique_ptr<AutoplayHabit>> MakeAutoplayHabits();
