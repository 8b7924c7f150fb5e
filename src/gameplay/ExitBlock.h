#pragma once
// The level gate: lets the avatar through to the next level once the player holds the cups the level
// demands (held, not spent), or if the level was opened before. Passing it reports level progress to
// analytics the first time each level is completed. The last level's gate never opens.
#include <string_view>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"

class ExitBlock : public Singleton<ExitBlock> {
public:
    // Settings key: the number of the latest level whose start has been reported to analytics.
    static constexpr std::string_view firstGameEventKey = "FirstGameEvent";
    static constexpr std::string_view playerTag = "Player";

    // --- Editor references ---
    std::vector<int> levelOpen;                    // entry n − 1: cups that open the gate of level n
    engine::Ref<engine::Collider> boxCollider;     // the passage, enabled while the gate is open
    engine::Ref<engine::Text> levelText;           // cups needed; its parent panel shows while closed
    engine::Ref<engine::ParticleEffect> effectPortal;  // plays while open
    engine::Ref<engine::GameObject> nextLevelLabel;    // optional: hidden on the last level, which leads nowhere
    engine::Ref<engine::GameObject> exitAiPos;     // where rivals walk to when they leave the level

    // --- State ---
    int currentLevel = 0;  // copy of the saved level
    int openLevels = 0;    // copy of the saved highest opened level
    int firstGame = 0;     // last value read from "FirstGameEvent"

    // Open and not the last level, as of the last CheckOpen.
    bool IsPassable() const { return passable; }

    // Re-evaluates the gate for the cups held; after every cup change and at every statistics reload.
    void CheckOpen(AlphabeticNotation CupCount);
    // Records the current level's gate as opened (stored with the next save).
    void SaveLevel();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FirstStart();
    int LevelIndex() const;  // currentLevel − 1, kept inside levelOpen
    void ShowOpen(bool open);

    bool passable = false;
};
