// Fuzzes the reader of the stored pet list (whole or damaged). Whatever records it keeps must write back
// as a whole list that reads back complete, with the same records in the same order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pets/SaveLoadPetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<PetRecord> records = SaveLoadPetManager::FromJson(input);
    const std::string text = SaveLoadPetManager::ToJson(records);
    bool complete = false;
    const std::vector<PetRecord> back = SaveLoadPetManager::FromJson(text, &complete);
    if (!complete || back.size() != records.size())
        __builtin_trap();
    for (std::size_t i = 0; i < back.size(); ++i)
        if (back[i]->indexPet != records[i]->indexPet || back[i]->isSelect != records[i]->isSelect ||
            back[i]->name != records[i]->name || !back[i]->firstNumber.Equals(records[i]->firstNumber))
            __builtin_trap();
    return 0;
}
