#pragma once
// The hub of the player's numbers: damage (punch strength and the glove/skin currency), cups (the
// pet/trail currency that opens the level gates) and the player level with its progress. The only place
// where damage and cups change; every change is shown, flown in as a floating number and saved at once.
#include <optional>
#include <string_view>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "gameplay/EffectCupText.h"
#include "gameplay/SaveStatistickPlayer.h"
#include "gameplay/UpdateAll.h"
#include "services/LeaderboardNB.h"

class PlayerStatisticsUi : public Singleton<PlayerStatisticsUi> {
public:
    // --- Editor references ---
    engine::Ref<engine::Text> damageText;        // damage counter
    engine::Ref<engine::Text> cupText;           // cup counter
    engine::Ref<engine::Text> currentLevelText;  // the level number
    engine::Ref<LeaderboardNB> leaderboardNB;    // the leaderboard calls; held, never called (no service)
    engine::Ref<engine::Text> levelText;         // "progress/need"
    engine::Ref<engine::Text> damagePerSecText;  // "+" and the gain of the next punch on the bag
    engine::Ref<engine::ParticleEffect> effectLevelUp;
    engine::Template effectCupText;              // builds an object with an EffectCupText

    // --- State ---
    AlphabeticNotation damage;
    AlphabeticNotation cupCount;
    AlphabeticNotation currentLevelPlayer{1.0};
    AlphabeticNotation currentCountLevel;
    AlphabeticNotation maxCountLevel;
    std::optional<SaveStatistickPlayer> saveData;  // the record last loaded or saved

    static constexpr double debugCupsPerFrame = 100.0;   // while E is held
    static constexpr double debugCupsPerPress = 1e7;     // R
    static constexpr double buttonAmount = 1e6;          // ButtonAddCup / ButtonAddDamage

    AlphabeticNotation GetCurrentDamage() const { return damage; }
    AlphabeticNotation GetCup() const { return cupCount; }
    AlphabeticNotation GetCurrentLevelPlayer() const { return currentLevelPlayer; }
    // What one punch takes off a wall: the base damage, doubled while the "DamageX2" boost runs.
    AlphabeticNotation GetFullDamage() const;

    // Adds the amount (negative to spend) and saves; a gain flies into its counter.
    void SetDamage(AlphabeticNotation countDamage);
    void SetCup(AlphabeticNotation countCup);
    // Reloads everything from the progress record and shows it; at start-up and on every restart.
    void StartGame();
    void ButtonAddCup();
    void ButtonAddDamage();
    void UpdateLiderBord() {}  // the leaderboard has no service behind it

    // Progress needed for the next level at level n: 100 (n² − n + 1).
    static AlphabeticNotation CalculateSequenceLevel(AlphabeticNotation n);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LoadDataFromJson();
    void SaveDataToJson();
    void FullUpdateText();
    void UpdateLevel();
    void SetCountLevel(AlphabeticNotation costLevel);
    void LevelUp();
    void DamageTimer();
    void SpawnGainEffect(AlphabeticNotation amount, EffectCupText::effectTextType type,
                         const engine::Ref<engine::Text>& counter);

    RestartHook restart;
    bool started = false;
    // The gain text is rebuilt only when the gain changes.
    AlphabeticNotation shownGain;
    bool gainShown = false;
};
