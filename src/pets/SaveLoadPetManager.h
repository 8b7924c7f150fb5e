#pragma once
// The pet catalogue and the owned pets, kept in the progress record as one JSON text (savePetJson).
//
// savePetJson: a JSON array, one object per owned record in list order, members in this order:
//   indexPet (integer), firstNumber, secondNumber (large numbers), isSelect, isOpen (booleans),
//   name (string, the asset's name; "" for granted copies), hideFlags (integer, 0).
// icon, currentRank and model are not stored: loading takes them from the catalogue entry with the same
// indexPet.
//
// Debug keys, every frame: K and L pressed in the same frame reset all progress; O saves, P loads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Scene.h"
#include "pets/PetData.h"

class SaveLoadPetManager : public Singleton<SaveLoadPetManager> {
public:
    std::vector<PetRecord> dataButtonInfo;      // editor: the catalogue, in catalogue order
    std::vector<PetRecord> saveDataButtonInfo;  // owned records, in the order they were granted
    // Editor: the first scene, which a full reset loads again (empty: the reset reloads nothing).
    std::function<void(engine::Scene&)> firstScene;

    std::vector<PetRecord>& GetData() { return saveDataButtonInfo; }

    // Writes the owned records into savePetJson and saves the progress file.
    void SaveDataToJson();
    // Reads savePetJson (or, when nothing is stored, writes the current list) and restores each record's
    // rank, icon and model from the catalogue. A text that is not wholly readable keeps the records that
    // are, logs one line and writes nothing, so the stored text stays until the next good save.
    void LoadDataFromJson();
    // New progress record, every settings key deleted, the fresh record saved, the first scene loaded.
    void ResetAll();

    // The first catalogue entry with this index, or null.
    PetRecord FindInCatalogue(int indexPet) const;

    static std::string ToJson(const std::vector<PetRecord>& records);
    // The records of the text that can be read. `complete` (when given) says whether that was all of it:
    // false for text that is not a JSON array of pet objects, in which case every object found in it
    // that reads as a pet is returned (so a cut-off file keeps the pets before the cut).
    static std::vector<PetRecord> FromJson(std::string_view text, bool* complete = nullptr);

    void Start() override;
    void Update() override;
};
