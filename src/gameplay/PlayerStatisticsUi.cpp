/*
 * Keeps damage, cups and the player level in memory and mirrors them to the screen and the
 * progress record. StartGame loads the record, recomputes the level need and checks the gate.
 * SetDamage and SetCup then change one number each and finish in FullUpdateText, which writes the
 * counters and saves. Level progress has its own cycle, in which UpdateLevel, SetCountLevel and
 * LevelUp call one another until the progress is below the need.
 */
#include "gameplay/PlayerStatisticsUi.h"

#include "core/LargeNumber.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/PunchingBag.h"
#include "presentation/AudioManager.h"
#include "tutorial/Tutorial.h"

// A setting of 0 leaves the base damage and 1 doubles it: 50 becomes 50 × (1 + 1) = 100.
AlphabeticNotation PlayerStatisticsUi::GetFullDamage() const {
    const int damageX2 = engine::Platform::Current().Settings().GetInt(BoostKeys::damageX2, 0);
    return damage * static_cast<double>(damageX2 + 1);
}

void PlayerStatisticsUi::Start() {
    started = true;
    restart.Attach([this] { StartGame(); });
    StartGame();
}

void PlayerStatisticsUi::OnEnable() {
    // Re-enabled after start-up: listen to restarts again.
    if (started && !restart.Attached()) restart.Attach([this] { StartGame(); });
}

void PlayerStatisticsUi::OnDisable() { restart.Detach(); }

void PlayerStatisticsUi::StartGame() {
    // Leaves a record in saveData on every path, so the reads below never meet an empty optional.
    LoadDataFromJson();
    damage = saveData->damage;
    cupCount = saveData->cupCount;
    currentLevelPlayer = saveData->currentLevelPlayer;
    currentCountLevel = saveData->currentCountLevel;
    UpdateLevel();
    FullUpdateText();
    if (ExitBlock* gate = ExitBlock::Instance()) gate->CheckOpen(cupCount);
}

void PlayerStatisticsUi::LoadDataFromJson() {
    saveData = SaveStatistickPlayer{};
    // The defaults go in first, so empty or unreadable text gives a new player's 50 damage and
    // level 1.
    const std::string& stored = NimboGame::savesData.saveDataStatisticsPlayer;
    if (stored.empty()) return;  // nothing stored yet: a new player
    if (auto read = SaveStatistickPlayer::FromJson(stored)) {
        saveData = *read;
    } else {
        engine::Log::Warning("saveDataStatisticsPlayer unreadable, new statistics used");
    }
}

void PlayerStatisticsUi::SaveDataToJson() {
    if (!saveData) saveData = SaveStatistickPlayer{};
    saveData->damage = damage;
    saveData->currentCountLevel = currentCountLevel;
    saveData->currentLevelPlayer = currentLevelPlayer;
    saveData->cupCount = cupCount;
    NimboGame::savesData.saveDataStatisticsPlayer = saveData->ToJson();
    NimboGame::SaveProgress();
}

// Saving is part of showing: a missing text is skipped, but the save still runs.
void PlayerStatisticsUi::FullUpdateText() {
    if (damageText) damageText->text = damage.ToStringNewView();
    if (cupText) cupText->text = cupCount.ToStringNewView();
    SaveDataToJson();
}

void PlayerStatisticsUi::SpawnGainEffect(AlphabeticNotation amount, EffectCupText::effectTextType type,
                                         const engine::Ref<engine::Text>& counter) {
    if (!effectCupText || !counter) return;
    engine::GameObject& popup = scene().Instantiate(effectCupText, &transform());
    if (auto* effect = popup.GetComponent<EffectCupText>())
        effect->SetCup(static_cast<LargeNumber>(amount), type, counter->gameObject());
}

void PlayerStatisticsUi::SetDamage(AlphabeticNotation countDamage) {
    if (countDamage > AlphabeticNotation::zero)
        SpawnGainEffect(countDamage, EffectCupText::effectTextType::Damage, damageText);
    // A negative amount spends damage; it is not compared with the balance here.
    damage = damage + countDamage;
    // Only a gain is a punch for the tutorial: spending damage in a shop must not count towards it.
    if (countDamage > AlphabeticNotation::zero && !NimboGame::savesData.tutorial)
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->AddBlock();
    FullUpdateText();
}

void PlayerStatisticsUi::SetCup(AlphabeticNotation countCup) {
    const double amount = static_cast<double>(countCup);
    if (amount > 0.0) SpawnGainEffect(countCup, EffectCupText::effectTextType::cup, cupText);
    cupCount = cupCount + AlphabeticNotation(amount);
    // Checked with the new total and before FullUpdateText, so a level opened by these cups is
    // stored by the same save.
    if (ExitBlock* gate = ExitBlock::Instance()) gate->CheckOpen(cupCount);
    if (AudioManager* audio = AudioManager::Instance()) audio->ActiveSound(AudioManager::ClipType::LevelCompleted);
    FullUpdateText();
}

void PlayerStatisticsUi::ButtonAddCup() { SetCup(static_cast<AlphabeticNotation>(LargeNumber(buttonAmount))); }

void PlayerStatisticsUi::ButtonAddDamage() {
    SetDamage(static_cast<AlphabeticNotation>(LargeNumber(buttonAmount)));
}

// With previous = n − 1, level 1 needs 100, level 2 needs 100 + 1 × (100 + 100) = 300 and level 3
// needs 100 + 2 × (100 + 200) = 700.
AlphabeticNotation PlayerStatisticsUi::CalculateSequenceLevel(AlphabeticNotation n) {
    const AlphabeticNotation hundred(100.0);
    const AlphabeticNotation previous = n - AlphabeticNotation(1.0);
    const AlphabeticNotation need = hundred + previous * (hundred + previous * hundred);
    return AlphabeticNotation(static_cast<double>(need));
}

// The need is set first because SetCountLevel prints it and LevelUp tests against it. Adding zero
// refreshes the text and the test without changing the progress.
void PlayerStatisticsUi::UpdateLevel() {
    maxCountLevel = CalculateSequenceLevel(currentLevelPlayer);
    SetCountLevel(AlphabeticNotation::zero);
}

void PlayerStatisticsUi::SetCountLevel(AlphabeticNotation costLevel) {
    if (currentLevelText) currentLevelText->text = currentLevelPlayer.ToStringView();
    currentCountLevel = currentCountLevel + AlphabeticNotation(static_cast<double>(costLevel));
    if (levelText) {
        std::string& shown = levelText->text;
        shown = currentCountLevel.ToStringView();
        shown += '/';
        shown += maxCountLevel.ToStringView();
    }
    LevelUp();
}

// At level 1 with 130 of 100, the player reaches level 2 with 0 of 300. Progress is cleared before
// UpdateLevel because that call comes back here through SetCountLevel; with the old progress still
// in place, one check could climb several levels.
void PlayerStatisticsUi::LevelUp() {
    if (!(currentCountLevel >= maxCountLevel)) return;
    // One level per check: the progress restarts at zero and any surplus is dropped.
    currentLevelPlayer = currentLevelPlayer + AlphabeticNotation(1.0);
    currentCountLevel = AlphabeticNotation::zero;
    UpdateLevel();
    if (effectLevelUp) effectLevelUp->Play();
}

void PlayerStatisticsUi::DamageTimer() {
    if (!damagePerSecText) return;
    const AlphabeticNotation gain = PunchingBag::Gain();
    // Both parts of the number are compared, and gainShown forces the first write, when shownGain
    // does not hold a displayed gain yet.
    if (gainShown && gain.coefficient == shownGain.coefficient && gain.magnitude == shownGain.magnitude) return;
    shownGain = gain;
    gainShown = true;
    std::string& shown = damagePerSecText->text;
    shown = "+";
    shown += gain.ToStringView();
}

void PlayerStatisticsUi::Update() {
    DamageTimer();
    const engine::Input& input = scene().input;
    // GetKey holds on each frame while E is down, so 60 frames pay 6,000 cups; GetKeyDown pays
    // once per press.
    if (input.GetKey(engine::Key::E)) SetCup(static_cast<AlphabeticNotation>(LargeNumber(debugCupsPerFrame)));
    if (input.GetKeyDown(engine::Key::R)) SetCup(static_cast<AlphabeticNotation>(LargeNumber(debugCupsPerPress)));
}
