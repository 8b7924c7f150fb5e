// Fuzzes the reader of the shops' stored lists. It must never read more entries than there are assets,
// and whatever it accepts must come back the same through the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/AlphabeticNotation.h"
#include "engine/platform/Log.h"
#include "shops/ShopStoredList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t assets = data[0] % 16;  // the first byte: how many assets the shop has
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::LogCapture quiet;
    const auto flags = ShopStoredList::Read(text, assets, "fuzz");
    if (!flags) return 0;
    if (flags->size() > assets) __builtin_trap();
    std::string written = "[";
    for (const ShopStoredFlags& f : *flags) {
        if (written.size() > 1) written += ',';
        ShopStoredList::AppendEntry(written, AlphabeticNotation(1.0), "speedBonus", 1.5f, f.isOpen, f.isSelect);
    }
    written += ']';
    const auto again = ShopStoredList::Read(written, assets, "fuzz");
    if (!again || again->size() != flags->size()) __builtin_trap();
    for (std::size_t i = 0; i < flags->size(); ++i)
        if ((*again)[i].isOpen != (*flags)[i].isOpen || (*again)[i].isSelect != (*flags)[i].isSelect) __builtin_trap();
    return 0;
}
