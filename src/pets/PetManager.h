#pragma once
// The pet roster: the owned pets as buttons, up to three equipped ones as followers round the avatar, the
// sums of their bonuses (the first is added to every punch on the bag), and the new-pet popup.
//
// Equipping is first in, first out: a fourth pet replaces the one equipped longest ago, in its slot.
// Equipping a pet that is already equipped moves it to the newest place, keeping its follower.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pets/PetData.h"

class ButtonPetsInfo;
class Pet;
class SaveLoadPetManager;

class PetManager : public Singleton<PetManager> {
public:
    static constexpr int maxEquipped = 3;
    static constexpr float rosterDelay = 0.1f;  // game seconds, so the pets are loaded whoever started first

    // --- Editor references ---
    std::array<engine::Ref<engine::GameObject>, maxEquipped> pointPat;  // the follow slots, under one holder
    engine::Ref<engine::GameObject> grid;                               // container of the roster buttons
    engine::Template buttonPetsInfo;                                    // one roster button
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::Button> removeButton;
    engine::Ref<engine::Button> equipTheBestButton;
    engine::Ref<engine::Image> icon;  // details of the selected pet
    engine::Ref<engine::Text> firstNumberText;
    engine::Ref<engine::Text> secondNumberText;
    engine::Ref<engine::Text> countPetText;
    engine::Ref<engine::Text> fullDamageFirstText;
    engine::Ref<engine::Text> fullDamageSecondText;
    engine::Ref<engine::GameObject> container;  // the new-pet popup
    engine::Ref<engine::Image> iconPer;
    engine::Ref<engine::Text> rankPet;
    engine::Ref<engine::GameObject> objNew;  // marker shown when a pet has been granted

    // --- State ---
    std::vector<PetRecord> AllOpenPets;                         // roster order; entry i is petsButtonList[i]
    std::vector<engine::Ref<ButtonPetsInfo>> petsButtonList;    // roster order
    std::vector<engine::Ref<ButtonPetsInfo>> selectButton;      // equipped, oldest first
    std::vector<engine::Ref<Pet>> AllPetsSpawn;                 // followers; entry i belongs to selectButton[i]
    PetRecord currentPetInfo;
    engine::Ref<ButtonPetsInfo> currentButtonSelect;
    AlphabeticNotation fullDamagePetFirst;   // sum of the equipped pets' firstNumber (read by the bag)
    AlphabeticNotation fullDamagePetSecond;  // sum of the equipped pets' secondNumber (shown only)
    engine::Ref<SaveLoadPetManager> saveLoadPetPetManager;
    engine::SequenceHandle newSequnce;

    // The owned records (the pet saver's list), empty before there is one.
    std::vector<PetRecord>& DataSavePet();

    // Grants a copy of a catalogue pet: a new roster button, saved at once, the popup and the marker.
    void AddPetInData(const PetData& pet);
    void SelectPet(const PetRecord& pet, ButtonPetsInfo* button);
    void EquipClick();
    // Ends with the (up to) three pets of largest first number equipped, each once.
    void EquipTopPet();
    void RemovePet();
    void UpdateInfo();

    void SpawnNewPet(const PetRecord& pet);
    void SpawnPetButton(const PetRecord& pet);
    void NewPetIcon(const PetRecord& pet);
    void ActiveButtonBestEqip();

    // The popup's rank name: Russian for "ru", the other name for every other language.
    static std::string RankName(PetData::Rank rank, std::string_view language);

    void Start() override;

private:
    engine::Routine BuildRoster();
    engine::GameObject* SlotHolder() const;
    Pet* SpawnFollower(const PetData& pet);
    void MoveToNewest(size_t equippedIndex);
    void RefreshButtons();
    void ShowSelectedButtons(bool visible);
    void ClearDetails();
    void Save();

    bool rosterBuilt = false;
    std::vector<PetRecord> unsaved;  // grants made with no pet saver in the scene (small fixtures)
};
