/*
 * Turns the owned pets into one JSON text in the progress record and back. Loading parses the text
 * through FromJson, then fills in rank, icon and model from the catalogue by indexPet. Saving goes
 * the other way through ToJson and ends in SaveProgress. Text that does not parse as an array goes
 * to SalvageRecords; both reading paths use ReadRecord, so they accept the same records.
 */
#include "pets/SaveLoadPetManager.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "core/AlphabeticNotationJson.h"
#include "core/NimboGame.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Only indexPet is required: without an integer there the item is refused. Another member that is
// missing or of the wrong type keeps its PetData default, so {"indexPet":4} still reads as a pet.
std::optional<PetData> ReadRecord(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    auto index = item.find("indexPet");
    if (index == item.end() || !index->is_number_integer()) return std::nullopt;
    PetData pet;
    pet.indexPet = index->get<int>();
    if (auto it = item.find("firstNumber"); it != item.end())
        if (auto value = AlphabeticNotationFromJson(*it)) pet.firstNumber = *value;
    if (auto it = item.find("secondNumber"); it != item.end())
        if (auto value = AlphabeticNotationFromJson(*it)) pet.secondNumber = *value;
    if (auto it = item.find("isSelect"); it != item.end() && it->is_boolean()) pet.isSelect = it->get<bool>();
    if (auto it = item.find("isOpen"); it != item.end() && it->is_boolean()) pet.isOpen = it->get<bool>();
    if (auto it = item.find("name"); it != item.end() && it->is_string()) pet.name = it->get<std::string>();
    return pet;
}

// The flat objects of a damaged text, each read on its own: a record is one object whose only nested
// objects are its two numbers, so the scan looks for braces at record depth outside strings.
std::vector<PetRecord> SalvageRecords(std::string_view text) {
    std::vector<PetRecord> records;
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" inside a name does not end the string early.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        // depth counts each opening brace outside a string, but start moves only at depth 0. For
        // {"indexPet":1,"firstNumber":{}} the depth goes 1, 2, 1, 0, and the slice is the whole
        // record. The depth > 0 test keeps a stray closing brace from making the count negative.
        if (c == '"') inString = true;
        else if (c == '{' && depth++ == 0) start = i;
        else if (c == '}' && depth > 0 && --depth == 0) {
            // With exceptions off a bad slice parses to a discarded value, which ReadRecord
            // refuses as no object, and the scan goes on.
            const auto item = nlohmann::json::parse(text.substr(start, i + 1 - start), nullptr, false);
            if (auto pet = ReadRecord(item)) records.push_back(std::make_shared<PetData>(std::move(*pet)));
        }
    }
    return records;
}

}  // namespace

void SaveLoadPetManager::Start() {
    if (NimboGame::savesData.savePetJson.empty()) engine::Log::Info("FirstGame");
    LoadDataFromJson();
}

void SaveLoadPetManager::Update() {
    const engine::Input& input = scene().input;
    if (input.GetKeyDown(engine::Key::K) && input.GetKeyDown(engine::Key::L)) ResetAll();
    if (input.GetKeyDown(engine::Key::O)) {
        engine::Log::Info("save");
        SaveDataToJson();
    }
    if (input.GetKeyDown(engine::Key::P)) {
        engine::Log::Info("Load");
        LoadDataFromJson();
    }
}

void SaveLoadPetManager::SaveDataToJson() {
    NimboGame::savesData.savePetJson = ToJson(saveDataButtonInfo);
    NimboGame::SaveProgress();
}

PetRecord SaveLoadPetManager::FindInCatalogue(int indexPet) const {
    for (const PetRecord& entry : dataButtonInfo)
        if (entry && entry->indexPet == indexPet) return entry;
    return nullptr;
}

void SaveLoadPetManager::LoadDataFromJson() {
    const std::string& stored = NimboGame::savesData.savePetJson;
    if (stored.empty()) {
        // Even an empty list is written as [], so the next load finds text to parse.
        SaveDataToJson();
        return;
    }
    bool complete = true;
    // The list is replaced by newly made records: a PetRecord kept from the old list no longer
    // shares data with it.
    saveDataButtonInfo = FromJson(stored, &complete);
    if (!complete)
        engine::Log::Warning("savePetJson is damaged: kept " + std::to_string(saveDataButtonInfo.size()) +
                             " readable pets, the stored text stays until the next save");
    int unmatched = 0;
    for (PetRecord& record : saveDataButtonInfo) {
        if (PetRecord entry = FindInCatalogue(record->indexPet)) {
            record->model = entry->model;
            record->currentRank = entry->currentRank;
            record->icon = entry->model ? entry->model->icon : entry->icon;
        } else {
            // An unmatched record stays in the list, so the next save writes it back.
            ++unmatched;
        }
    }
    if (unmatched > 0)
        engine::Log::Warning(std::to_string(unmatched) + " stored pets match no catalogue entry: kept without a model");
}

void SaveLoadPetManager::ResetAll() {
    NimboGame::ResetSaveProgress();
    engine::SettingsStore& settings = engine::Platform::Current().Settings();
    settings.DeleteAll();
    if (engine::FileResult saved = settings.Save(); !saved) engine::Log::Warning("Exception: " + saved.error);
    NimboGame::SaveProgress();
    if (firstScene) scene().RequestReload(firstScene);
}

// Records must not be null, as each is dereferenced unchecked. The text is put together by hand
// because a default nlohmann::json object would sort the members by name.
std::string SaveLoadPetManager::ToJson(const std::vector<PetRecord>& records) {
    std::string out = "[";
    for (size_t i = 0; i < records.size(); ++i) {
        const PetData& pet = *records[i];
        if (i > 0) out += ',';
        out += "{\"indexPet\":";
        out += std::to_string(pet.indexPet);
        out += ",\"firstNumber\":";
        pet.firstNumber.AppendJson(out);
        out += ",\"secondNumber\":";
        pet.secondNumber.AppendJson(out);
        out += ",\"isSelect\":";
        out += pet.isSelect ? "true" : "false";
        out += ",\"isOpen\":";
        out += pet.isOpen ? "true" : "false";
        out += ",\"name\":";
        // dump adds the quotes and escapes; the replace handler substitutes invalid UTF-8 where
        // the default would throw.
        out += nlohmann::json(pet.name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ",\"hideFlags\":0}";
    }
    out += ']';
    return out;
}

std::vector<PetRecord> SaveLoadPetManager::FromJson(std::string_view text, bool* complete) {
    if (complete) *complete = true;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<PetRecord> records;
    // An array with unreadable items keeps the others and counts as incomplete; salvage is for
    // text that is no array at all.
    bool whole = !parsed.is_discarded() && parsed.is_array();
    if (whole) {
        for (const nlohmann::json& item : parsed) {
            if (auto pet = ReadRecord(item)) records.push_back(std::make_shared<PetData>(std::move(*pet)));
            else whole = false;
        }
    } else {
        records = SalvageRecords(text);
    }
    if (complete) *complete = whole;
    return records;
}
