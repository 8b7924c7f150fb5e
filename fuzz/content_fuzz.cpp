// Fuzzes the content loader. It must never crash or throw, always answer with data or one line of error,
// and whatever it accepts must keep the invariants the play scene relies on.
//
// The first byte picks the mode: even bytes feed the rest as a whole file; odd bytes put the rest in place
// of the first level's reward in the shipped file, so the readers behind the first keys get near-valid input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentLoader.h"
#include "engine/platform/FileIo.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckAccepted(const ContentData& data) {
    Check(!data.levels.empty());
    Check(data.levelOpen.size() == data.levels.size());
    Check(data.WallPositionCount() > 0);
    for (const LevelDef& level : data.levels) {
        Check(level.wallHealth.size() >= data.WallPositionCount());
        Check(level.wallMaterials.size() >= data.WallPositionCount());
        Check(level.cup.coefficient >= 0);
        for (const AlphabeticNotation& h : level.wallHealth) Check(h.coefficient > 0);
    }
    for (int32_t cups : data.levelOpen) Check(cups >= 0);
}

// The shipped file split around the value of the first "cup".
struct Shipped {
    std::string before, after;
    Shipped() {
        const std::string text = engine::ReadWholeFile(std::string(BOXER_CONTENT_DIR) + "/content.json").value_or("{}");
        const size_t key = text.find("\"cup\":");
        const size_t start = key == std::string::npos ? text.size() : key + 6;
        const size_t end = text.find(',', start);
        before = text.substr(0, start);
        after = end == std::string::npos ? "" : text.substr(end);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    std::string text;
    if (bytes[0] % 2 == 0) {
        text.assign(rest);
    } else {
        static const Shipped shipped;
        text = shipped.before + std::string(rest) + shipped.after;
    }
    const ContentLoadResult result = LoadContentText(text, "fuzz.json");
    Check(result.Ok() != !result.error.empty());
    Check(result.error.find('\n') == std::string::npos);
    if (result.Ok()) CheckAccepted(*result.data);
    // The text reader alone, on the raw bytes.
    if (auto value = ParseLargeNumberText(rest)) Check(std::isfinite(value->coefficient));
    return 0;
}
