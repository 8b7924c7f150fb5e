/*
 * Runs the pet roster: builds its buttons from the saved records, equips and removes pets, spawns
 * their followers and totals their bonuses. A roster click goes through SelectPet, which remembers
 * the record and button that EquipClick and RemovePet then act on. Two pairs of lists must stay in
 * step by index: petsButtonList with AllOpenPets, and selectButton with AllPetsSpawn. The second
 * pair runs from the oldest equipped pet to the newest, and the oldest gives way when all places
 * are taken. Changes are written through Save once the lists are updated.
 */
#include "pets/PetManager.h"

#include <algorithm>

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/Pet.h"
#include "pets/SaveLoadPetManager.h"
#include "presentation/AudioManager.h"

namespace {

void LogUse(const char* use) {
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance()) analytics->LogShopPetUse(use);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
}

void Show(const engine::Ref<engine::Button>& button, bool visible) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(visible);
}

}  // namespace

// Returns a reference to the live list, so callers add and erase records in place. The manager's
// own list stands in while there is no save manager.
std::vector<PetRecord>& PetManager::DataSavePet() {
    SaveLoadPetManager* saver = saveLoadPetPetManager ? saveLoadPetPetManager.Get() : SaveLoadPetManager::Instance();
    return saver ? saver->saveDataButtonInfo : unsaved;
}

void PetManager::Start() {
    engine::Ref<PetManager> self(this);
    // One lambda serves all three buttons: it takes the method to run as a member pointer and
    // skips buttons that are not set.
    auto attach = [self](const engine::Ref<engine::Button>& button, void (PetManager::*action)()) {
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    attach(equipButton, &PetManager::EquipClick);
    attach(removeButton, &PetManager::RemovePet);
    attach(equipTheBestButton, &PetManager::EquipTopPet);
    StartRoutine(BuildRoster());
}

engine::Routine PetManager::BuildRoster() {
    // Pets granted during this wait are only added to the data list, and the loop below then gives
    // them their buttons.
    co_await engine::Wait(rosterDelay);
    saveLoadPetPetManager.Reset(SaveLoadPetManager::Instance());
    if (!saveLoadPetPetManager) co_return;
    // From here on AddPetInData makes the button itself. The loop has no further wait, so no grant
    // can slip in between and get two buttons or none.
    rosterBuilt = true;
    for (const PetRecord& record : DataSavePet()) {
        SpawnPetButton(record);
        AllOpenPets.push_back(record);
    }
    // Clicking the first button fills the details panel through the same path as a player's click.
    if (!petsButtonList.empty())
        if (ButtonPetsInfo* first = petsButtonList[0].Get()) first->ClickButton();
}

// Finds where followers appear: the common parent of the slots if the first slot has one,
// otherwise that slot itself.
engine::GameObject* PetManager::SlotHolder() const {
    engine::GameObject* slot = pointPat[0].Get();
    if (!slot) return nullptr;
    engine::Transform* parent = slot->transform().Parent();
    return parent ? &parent->gameObject() : slot;
}

// Only creates the model and makes sure it has a Pet component. The caller must still assign a
// slot and add the follower to AllPetsSpawn. Returns null when the record has nothing to build.
Pet* PetManager::SpawnFollower(const PetData& pet) {
    if (!pet.model || !pet.model->build) return nullptr;
    engine::GameObject* holder = SlotHolder();
    const glm::vec3 at = holder ? holder->transform().Position() : glm::vec3(0.0f);
    engine::GameObject& model = scene().Instantiate(pet.model->build, at, glm::quat(1, 0, 0, 0));
    Pet* follower = model.GetComponent<Pet>();
    if (!follower) follower = &model.AddComponent<Pet>();
    return follower;
}

void PetManager::AddPetInData(const PetData& pet) {
    // A separate record is made so that equipping this pet, or later changes to the catalogue
    // entry's numbers, do not affect the other. isSelect keeps its default, so a granted pet
    // starts unequipped.
    auto record = std::make_shared<PetData>();
    record->firstNumber = pet.firstNumber;
    record->secondNumber = pet.secondNumber;
    record->currentRank = pet.currentRank;
    record->model = pet.model;
    record->indexPet = pet.indexPet;
    record->icon = pet.model ? pet.model->icon : nullptr;
    record->isOpen = true;

    // Must come before Save, or the new pet would be missing from the written data.
    DataSavePet().push_back(record);
    // Before the roster is built the record waits in the list; building it makes its button.
    if (rosterBuilt) {
        SpawnPetButton(record);
        AllOpenPets.push_back(record);
    }
    Save();
    NewPetIcon(record);
    if (AudioManager* audio = AudioManager::Instance()) audio->ActiveSound(AudioManager::ClipType::NewPet);
    if (engine::GameObject* marker = objNew.Get()) marker->SetActive(true);
}

// Needs a non-null record. If the record is flagged as equipped, its follower is restored here
// too, so the saved order of the records decides which pets get the places.
void PetManager::SpawnPetButton(const PetRecord& pet) {
    engine::GameObject* parent = grid.Get();
    engine::GameObject& object = buttonPetsInfo
                                     ? scene().Instantiate(buttonPetsInfo, parent ? &parent->transform() : nullptr)
                                     : scene().CreateObject("PetButton", parent ? &parent->transform() : nullptr);
    ButtonPetsInfo* button = object.GetComponent<ButtonPetsInfo>();
    if (!button) button = &object.AddComponent<ButtonPetsInfo>();
    button->UpdateInfo(pet);
    petsButtonList.emplace_back(button);

    if (pet->isSelect && !pet->model) {
        // No catalogue entry (said once for all at load): it cannot fly, but its flag stays as stored, so
        // the pet is equipped again should its entry come back.
    } else if (pet->isSelect) {
        // With maxEquipped at 3 and four flagged records, the first three get followers and the
        // fourth loses its flag. That change reaches storage with the next Save.
        if (static_cast<int>(AllPetsSpawn.size()) >= maxEquipped) {
            // More flags than places: the record cannot be a follower.
            engine::Log::Warning("Pet " + std::to_string(pet->indexPet) + " cannot follow: stored as not equipped");
            pet->isSelect = false;
            button->UpdateInfo(pet);
        } else if (Pet* follower = SpawnFollower(*pet)) {
            AllPetsSpawn.emplace_back(follower);
            // The follower is already in the list, so size() - 1 is its own index: the first one
            // takes slot 0.
            follower->SetMovePos(pointPat[AllPetsSpawn.size() - 1].Get());
            // Lets the button destroy this follower when the pet is unequipped.
            button->SpawnObj().Reset(follower);
            selectButton.emplace_back(button);
        }
    }
    ActiveButtonBestEqip();
    UpdateInfo();
}

// Makes this pet the target of the equip and remove buttons and fills the details panel. A null
// record clears the target but leaves the texts as they were.
void PetManager::SelectPet(const PetRecord& pet, ButtonPetsInfo* button) {
    currentPetInfo = pet;
    currentButtonSelect.Reset(button);
    if (!pet) return;
    SetText(firstNumberText, "+" + pet->firstNumber.ToString());
    SetText(secondNumberText, pet->secondNumber.ToString());
    if (engine::Image* image = icon.Get()) image->shapes = pet->icon ? pet->icon : ButtonPetsInfo::PlaceholderIcon();
    // A pet that is flagged but has no model gets no equip button, yet it can be removed because
    // it does not follow.
    Show(equipButton, !pet->isSelect && pet->model);
    Show(removeButton, !pet->Follows());
}

void PetManager::ClearDetails() {
    SetText(firstNumberText, "");
    SetText(secondNumberText, "");
    // An empty shape list blanks the picture; the placeholder would suggest that a pet is still
    // selected.
    if (engine::Image* image = icon.Get()) image->shapes = std::make_shared<const engine::IconShapes>();
    ShowSelectedButtons(false);
}

void PetManager::ShowSelectedButtons(bool visible) {
    Show(equipButton, visible);
    Show(removeButton, visible);
}

void PetManager::EquipClick() {
    LogUse("button_active");
    ButtonPetsInfo* button = currentButtonSelect.Get();
    if (!button || !currentPetInfo) return;
    const PetRecord pet = currentPetInfo;
    if (!pet->model) {
        engine::Log::Warning("Pet " + std::to_string(pet->indexPet) + " has no model and cannot be equipped");
        return;
    }
    // An already equipped pet must not get a second follower. It only becomes the newest, which
    // protects it from the next eviction.
    for (size_t i = 0; i < selectButton.size(); ++i) {
        if (selectButton[i].Get() != button) continue;
        MoveToNewest(i);
        return;
    }
    // Set before UpdateInfo, which reads the flag to show the equipped mark.
    pet->isSelect = true;
    button->UpdateInfo(pet);
    ShowSelectedButtons(false);
    Save();
    SpawnNewPet(pet);
}

// Moves one equipped pet to the end of both lists with the same rotation, keeping the pairs
// aligned. For A, B, C and index 0 the result is B, C, A, so B is evicted next. Followers keep the
// slots they fly to.
void PetManager::MoveToNewest(size_t equippedIndex) {
    std::rotate(selectButton.begin() + static_cast<long>(equippedIndex),
                selectButton.begin() + static_cast<long>(equippedIndex) + 1, selectButton.end());
    std::rotate(AllPetsSpawn.begin() + static_cast<long>(equippedIndex),
                AllPetsSpawn.begin() + static_cast<long>(equippedIndex) + 1, AllPetsSpawn.end());
    ShowSelectedButtons(false);
    UpdateInfo();
    Save();
}

void PetManager::SpawnNewPet(const PetRecord& pet) {
    // Created before anything is evicted, so a failed spawn costs no equipped pet its place.
    Pet* follower = SpawnFollower(*pet);
    if (!follower) return;
    engine::GameObject* slot = nullptr;
    if (static_cast<int>(AllPetsSpawn.size()) >= maxEquipped) {
        if (ButtonPetsInfo* oldest = selectButton[0].Get(); oldest && oldest->currentPet) {
            // The flag is cleared first so that UpdateInfo hides the mark on the oldest pet's
            // button.
            oldest->currentPet->isSelect = false;
            oldest->UpdateInfo(oldest->currentPet);
        }
        selectButton.erase(selectButton.begin());
        if (Pet* evicted = AllPetsSpawn[0].Get()) {
            // The newcomer takes over the evicted follower's slot. After rotations the list index
            // no longer tells which slot is free.
            slot = evicted->posMove.Get();
            scene().Destroy(evicted->gameObject());
        }
        AllPetsSpawn.erase(AllPetsSpawn.begin());
    } else {
        // While places remain, no pet has left the list, so slots 0 to size() - 1 are taken and
        // the next index is free.
        slot = pointPat[AllPetsSpawn.size()].Get();
    }
    pet->isSelect = true;
    // Relies on the selected button belonging to this pet, so SelectPet must have run for it
    // first.
    selectButton.push_back(currentButtonSelect);
    AllPetsSpawn.emplace_back(follower);
    follower->SetMovePos(slot);

    RefreshButtons();
    UpdateInfo();
    Save();
    ActiveButtonBestEqip();
}

void PetManager::RefreshButtons() {
    // Pairs buttons and records by index, which is why additions and removals must touch both
    // lists in the same order.
    for (size_t i = 0; i < petsButtonList.size() && i < AllOpenPets.size(); ++i)
        if (ButtonPetsInfo* button = petsButtonList[i].Get()) button->UpdateInfo(AllOpenPets[i]);
}

void PetManager::EquipTopPet() {
    LogUse("button_best");
    std::vector<engine::Ref<ButtonPetsInfo>> sorted;
    // Pets without a model are left out, as EquipClick would refuse them and their turn would be
    // wasted.
    for (const auto& button : petsButtonList)
        if (button && button->currentPet && button->currentPet->model) sorted.push_back(button);
    // Strongest first by the first number alone; the stable sort keeps equal pets in roster order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a->currentPet->firstNumber.CompareTo(b->currentPet->firstNumber) > 0;
    });
    // Selects and equips each of the best in turn. With 3 places holding A, B, C and the best
    // being A, X, Y, the steps give B, C, A, then C, A, X, then A, X, Y. Moving A to the newest
    // place is what saves it from eviction. Each step also logs and saves as a single equip does.
    for (size_t i = 0; i < sorted.size() && i < static_cast<size_t>(maxEquipped); ++i) {
        if (!sorted[i]) continue;
        sorted[i]->ClickButton();
        EquipClick();
    }
    ActiveButtonBestEqip();
}

void PetManager::RemovePet() {
    LogUse("button_del");
    if (!currentPetInfo || currentPetInfo->Follows()) return;  // only a pet that is not equipped goes
    // Keeps the record alive and comparable while the lists drop it and the selection is cleared.
    const PetRecord pet = currentPetInfo;
    for (size_t i = 0; i < petsButtonList.size(); ++i) {
        ButtonPetsInfo* button = petsButtonList[i].Get();
        // Compares the record objects, not indexPet, so of two copies of the same pet only the
        // selected one goes.
        if (!button || button->currentPet != pet) continue;
        petsButtonList.erase(petsButtonList.begin() + static_cast<long>(i));
        scene().Destroy(button->gameObject());
        break;
    }
    // Erased along with the button to keep AllOpenPets and petsButtonList aligned.
    std::erase(AllOpenPets, pet);
    std::erase(DataSavePet(), pet);
    Save();
    UpdateInfo();
    currentPetInfo = nullptr;
    currentButtonSelect.Reset();
    // Falls back to the first remaining pet; record and button match because both lists keep the
    // same order.
    if (!DataSavePet().empty() && !petsButtonList.empty()) {
        SelectPet(DataSavePet()[0], petsButtonList[0].Get());
    } else {
        ClearDetails();
    }
    ActiveButtonBestEqip();
}

void PetManager::UpdateInfo() {
    SetText(countPetText, std::to_string(selectButton.size()) + "/" + std::to_string(maxEquipped));
    // Summed anew from zero each time, so repeated calls cannot count a pet twice. Bonuses of 5
    // and 7 always give 12.
    fullDamagePetFirst = AlphabeticNotation::zero;
    fullDamagePetSecond = AlphabeticNotation::zero;
    for (const auto& button : selectButton) {
        if (!button || !button->currentPet) continue;
        fullDamagePetFirst = fullDamagePetFirst + button->currentPet->firstNumber;
        fullDamagePetSecond = fullDamagePetSecond + button->currentPet->secondNumber;
    }
    SetText(fullDamageFirstText, "+" + fullDamagePetFirst.ToString());
    SetText(fullDamageSecondText, fullDamagePetSecond.ToString());
    ActiveButtonBestEqip();
}

// Shows the button whatever the roster holds, even when no pet is left to equip.
void PetManager::ActiveButtonBestEqip() {
    if (engine::Button* best = equipTheBestButton.Get()) best->gameObject().SetActive(true);
}

std::string PetManager::RankName(PetData::Rank rank, std::string_view language) {
    // Any language other than "ru" gets the Chinese names.
    const bool russian = language == "ru";
    switch (rank) {
        case PetData::Rank::common: return russian ? "Обычный" : "普通";
        case PetData::Rank::uncommon: return russian ? "Необычный" : "罕见";
        case PetData::Rank::legendary: return russian ? "Легендарный" : "传说";
    }
    return {};
}

void PetManager::NewPetIcon(const PetRecord& pet) {
    engine::GameObject* popup = container.Get();
    if (!popup) return;
    engine::Transform& box = popup->transform();
    // Starts from nothing so that the first tween makes the popup grow.
    box.localScale = glm::vec3(0.0f);
    if (engine::Image* image = iconPer.Get()) image->shapes = pet->icon ? pet->icon : ButtonPetsInfo::PlaceholderIcon();
    SetText(rankPet, RankName(pet->currentRank, NimboGame::EnvironmentData.language));

    // When two pets arrive in quick succession, the older sequence would otherwise keep changing
    // the same scale.
    if (newSequnce.IsActive()) newSequnce.Kill();
    engine::TweenRunner& tweens = scene().Tweens();
    // Grows for 0.2 s, holds at 1.1 for 0.2 + 1.0 s, since the second tween's target is already
    // reached, then shrinks away: 1.6 s in all.
    newSequnce = tweens.Sequence()
                     .Append(tweens.ScaleTo(box, 1.1f, 0.2f).SetEase(engine::Ease::Linear))
                     .Append(tweens.ScaleTo(box, 1.1f, 0.2f).SetEase(engine::Ease::Linear))
                     .AppendInterval(1.0f)
                     .Append(tweens.ScaleTo(box, 0.0f, 0.2f));
}

// Without a save manager this does nothing, and the changes live only in memory.
void PetManager::Save() {
    if (SaveLoadPetManager* saver = SaveLoadPetManager::Instance()) saver->SaveDataToJson();
}
