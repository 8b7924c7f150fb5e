#pragma once
// The pet catalogue and the owned pets, kept in the progress record as one JSON text (savePetJson).
//
// savePetJson: a JSON array, one object per owned record in list order, members in this order:
//   indexPet (integer), firstNumber, secondNumber (large numbers), isSelect, isOpen (booleans),
//   name (string, the asset's name; "" for granted copies), hideFlags (integer, 0).
// icon, currentRank and model are not stored: loading takes them from the catalogue entry with the same
// indexPet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/Scene.h"

// One pet: a catalogue entry, or an owned record copied from one.
struct PetData {
    enum class Rank { common = 0, uncommon = 1, legendary = 2 };

    int indexPet = 0;                 // identity in the catalogue; ties an owned record to its entry
    std::string icon;                 // sprite id
    Rank currentRank = Rank::common;
    AlphabeticNotation firstNumber;   // punch bonus added to the bag's gain
    AlphabeticNotation secondNumber;  // second bonus, summed and shown only
    bool isSelect = false;            // equipped
    bool isOpen = false;              // owned
    engine::Template model;           // the follower model
    std::string name;                 // asset name, stored as is
};

class SaveLoadPetManager : public Singleton<SaveLoadPetManager> {
public:
    std::vector<PetData> dataButtonInfo;      // editor: the catalogue, in catalogue order
    std::vector<PetData> saveDataButtonInfo;  // owned records, in the order they were granted

    std::vector<PetData>& GetData() { return saveDataButtonInfo; }

    // Writes the owned records into savePetJson and saves the progress file.
    void SaveDataToJson();
    // Reads savePetJson (or, when nothing is stored, writes the current list) and restores each record's
    // rank, icon and model from the catalogue.
    void LoadDataFromJson();

    static std::string ToJson(const std::vector<PetData>& records);
    // nullopt for empty text or text that is not an array of pet objects.
    static std::optional<std::vector<PetData>> FromJson(std::string_view text);

    void Start() override;
};
