// The bot watches the rival boxers: how often each reaches the exit and the longest any of them stays in
// one state, so a long run shows that no rival is held anywhere. It does nothing to them. Now and then it
// looks at the leaders board too, to see where it stands among them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiAgent.h"
#include "bot/AutoplayHabit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"

namespace {

constexpr std::array<const char*, kAiStateCount> kStateNames = {"Idle", "MoveInPoint", "IdleAttack", "MoveExit",
                                                               "Training"};

class AutoplayRivals : public AutoplayHabit {
public:
    void Act(engine::Scene& scene, const AutoplayContext& context) override {
        // Again after a reload, which made the rivals anew.
        if (!found || (!watches.empty() && !watches.front().agent)) Find(scene);
        now = context.gameSeconds;
        for (Watch& w : watches) Look(w, now);
    }

    void AppendReport(std::string& json) const override {
        // A stay still going counts too: a rival held in a state for good must show.
        std::array<Stay, kAiStateCount> stays = longest;
        for (const Watch& w : watches)
            if (w.out && now - w.since > stays[static_cast<size_t>(w.state)].seconds)
                stays[static_cast<size_t>(w.state)] = {now - w.since, w.name + " (still)"};
        int out = 0, neverOut = 0, fewestExits = -1;
        for (const Watch& w : watches) {
            if (!w.seenOut) continue;
            ++out;
            if (w.exits == 0) ++neverOut;
            fewestExits = fewestExits < 0 ? w.exits : std::min(fewestExits, w.exits);
        }
        json += ",\"rivals\":" + std::to_string(out);
        json += ",\"rivalsNeverAtExit\":" + std::to_string(neverOut);
        json += ",\"rivalFewestExits\":" + std::to_string(std::max(fewestExits, 0));
        json += ",\"rivalExits\":{";
        bool first = true;
        for (const Watch& w : watches) {
            if (!w.seenOut) continue;
            json += std::string(first ? "" : ",") + "\"" + w.name + "\":" + std::to_string(w.exits);
            first = false;
        }
        json += "}";
        json += ",\"rivalLongestStay\":{";
        for (size_t s = 0; s < kAiStateCount; ++s) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.2f", stays[s].seconds);
            json += std::string(s ? "," : "") + "\"" + kStateNames[s] + "\":{\"seconds\":" + seconds + ",\"rival\":\"" +
                    stays[s].rival + "\"}";
        }
        json += "}";
    }

private:
    struct Watch {
        engine::Ref<AiAgent> agent;
        std::string name;
        bool out = false;      // active last frame
        bool seenOut = false;  // ever active
        AiStateId state = AiStateId::Idle;
        double since = 0.0;  // game seconds when it entered `state` (or came out)
        int exits = 0;
    };
    struct Stay {
        double seconds = 0.0;
        std::string rival;
    };

    void Find(engine::Scene& scene) {
        found = true;
        std::vector<AiAgent*> agents;
        scene.FindObjectsOfType(agents, true);
        for (AiAgent* a : agents) {
            // A rival seen before keeps its record; it starts out again.
            auto same = std::find_if(watches.begin(), watches.end(),
                                     [&](const Watch& w) { return w.name == a->gameObject().name; });
            if (same == watches.end()) {
                watches.push_back({engine::Ref<AiAgent>(a), a->gameObject().name});
                continue;
            }
            same->agent.Reset(a);
            same->out = false;
        }
    }

    void Look(Watch& w, double at) {
        AiAgent* a = w.agent.Get();
        const bool out = a && a->IsActiveAndEnabled() && a->IsRunning();
        if (!out) {
            w.out = false;
            return;
        }
        if (!w.out) {  // just came out (or started): its clock starts now
            w.out = w.seenOut = true;
            w.state = a->currentState;
            w.since = at;
            return;
        }
        if (a->currentState == w.state) return;
        Note(w, at - w.since);
        if (w.state == AiStateId::MoveExit && a->currentState == AiStateId::Idle) ++w.exits;
        w.state = a->currentState;
        w.since = at;
    }

    void Note(const Watch& w, double seconds) {
        Stay& best = longest[static_cast<size_t>(w.state)];
        if (seconds > best.seconds) best = {seconds, w.name};
    }

    bool found = false;
    double now = 0.0;  // game seconds of the last frame seen
    std::vector<Watch> watches;
    std::array<Stay, kAiStateCount> longest;
};

class AutoplayLeaders : public AutoplayHabit {
public:
    static constexpr double kFirstLook = 90.0;   // game seconds
    static constexpr double kLookEvery = 150.0;
    static constexpr double kLookFor = 1.0;

    void Act(engine::Scene& scene, const AutoplayContext& context) override {
        if (!button)
            if (engine::GameObject* found = scene.Find("LeaderboardButton")) button.Reset(found->GetComponent<engine::Button>());
        if (!window)
            for (const auto& object : scene.Objects())
                if (object->name == "LeaderboardWindow") window.Reset(object->GetComponent<engine::ModalWindow>());
        const double now = context.gameSeconds;
        if (window && window->IsOpen()) {
            if (now - openedAt >= kLookFor) {
                window->Close();
                ++looks;
            }
            return;
        }
        if (now < nextLook || !button || engine::ModalWindow::AnyOpen(scene)) return;
        nextLook = now + kLookEvery;
        if (button->Click()) openedAt = now;
    }

    void AppendReport(std::string& json) const override { json += ",\"leaderLooks\":" + std::to_string(looks); }

private:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::ModalWindow> window;
    double nextLook = kFirstLook;
    double openedAt = 0.0;
    int looks = 0;
};

}  // namespace

std::unique_ptr<AutoplayHabit> MakeAutoplayRivals() { return std::make_unique<AutoplayRivals>(); }

std::unique_ptr<AutoplayHabit> MakeAutoplayLeaders() { return std::make_unique<AutoplayLeaders>(); }
