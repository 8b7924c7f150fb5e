#pragma once
// The stored form the three shops share: a compact JSON array, one object per entry in list order,
//   {"price":{large number},["<factorKey>":number,]"isOpen":bool,"isSelect":bool,"name":"","hideFlags":0}
// Only the two flags are read back; everything else comes from the asset at the same position.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AlphabeticNotation.h"

struct ShopStoredFlags {
    bool isOpen = false;
    bool isSelect = false;
};

struct ShopStoredList {
    // One entry's object appended to `out` (factorKey nullptr: no factor member).
    static void AppendEntry(std::string& out, const AlphabeticNotation& price, const char* factorKey, float factor,
                            bool isOpen, bool isSelect);

    // The flags of stored text, at most `assetCount` of them. nullopt, with one log line naming `member`,
    // for text that is not a JSON array or holds an entry without boolean "isOpen" and "isSelect"; the
    // caller then starts from the assets. Entries past the assets are dropped with one log line.
    static std::optional<std::vector<ShopStoredFlags>> Read(std::string_view text, size_t assetCount,
                                                            std::string_view member);

    // The working list: with no stored flags a copy of every asset; else a copy of the asset at each
    // stored position with the stored flags over it (a shorter stored list gives only those entries).
    template <class Data>
    static std::vector<Data> WorkingList(const std::vector<Data>& assets,
                                         const std::optional<std::vector<ShopStoredFlags>>& flags) {
        std::vector<Data> list;
        const size_t count = flags ? flags->size() : assets.size();
        list.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            list.push_back(assets[i].Clone());
            if (!flags) continue;
            list.back().isOpen = (*flags)[i].isOpen;
            list.back().isSelect = (*flags)[i].isSelect;
        }
        return list;
    }
};
