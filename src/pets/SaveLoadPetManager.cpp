#include "pets/SaveLoadPetManager.h"

#include <nlohmann/json.hpp>

#include "core/AlphabeticNotationJson.h"
#include "core/NimboGame.h"
#include "engine/Log.h"

void SaveLoadPetManager::Start() {
    if (NimboGame::savesData.savePetJson.empty()) engine::Log::Info("FirstGame");
    LoadDataFromJson();
}

void SaveLoadPetManager::SaveDataToJson() {
    NimboGame::savesData.savePetJson = ToJson(saveDataButtonInfo);
    NimboGame::SaveProgress();
}

void SaveLoadPetManager::LoadDataFromJson() {
    const std::string& stored = NimboGame::savesData.savePetJson;
    if (stored.empty()) {
        SaveDataToJson();
        return;
    }
    auto read = FromJson(stored);
    if (!read) {
        engine::Log::Warning("savePetJson unreadable, no pets loaded");
        saveDataButtonInfo.clear();
        return;
    }
    saveDataButtonInfo = std::move(*read);
    for (PetData& record : saveDataButtonInfo) {
        for (const PetData& entry : dataButtonInfo) {
            if (entry.indexPet != record.indexPet) continue;
            record.model = entry.model;
            record.currentRank = entry.currentRank;
            record.icon = entry.icon;
            break;
        }
    }
}

std::string SaveLoadPetManager::ToJson(const std::vector<PetData>& records) {
    std::string out = "[";
    for (size_t i = 0; i < records.size(); ++i) {
        const PetData& pet = records[i];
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
        out += nlohmann::json(pet.name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ",\"hideFlags\":0}";
    }
    out += ']';
    return out;
}

std::optional<std::vector<PetData>> SaveLoadPetManager::FromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<PetData> records;
    records.reserve(parsed.size());
    for (const nlohmann::json& item : parsed) {
        if (!item.is_object()) return std::nullopt;
        PetData pet;
        if (auto it = item.find("indexPet"); it != item.end() && it->is_number_integer())
            pet.indexPet = it->get<int>();
        if (auto it = item.find("firstNumber"); it != item.end())
            if (auto value = AlphabeticNotationFromJson(*it)) pet.firstNumber = *value;
        if (auto it = item.find("secondNumber"); it != item.end())
            if (auto value = AlphabeticNotationFromJson(*it)) pet.secondNumber = *value;
        if (auto it = item.find("isSelect"); it != item.end() && it->is_boolean()) pet.isSelect = it->get<bool>();
        if (auto it = item.find("isOpen"); it != item.end() && it->is_boolean()) pet.isOpen = it->get<bool>();
        if (auto it = item.find("name"); it != item.end() && it->is_string()) pet.name = it->get<std::string>();
        records.push_back(std::move(pet));
    }
    return records;
}
