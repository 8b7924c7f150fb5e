// The progress-file loader on any bytes: it must never crash, and whatever it accepts must survive a
// write and a second read unchanged (so a loaded record can always be saved and loaded again).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/SavesNB.h"

namespace {
void Fail(const char* what) {
    std::fprintf(stderr, "progress_file_fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SavesNBLoad load = SavesNB::FromFileText(text);
    if (!load.parsed) {
        if (load.problems.size() != 1) Fail("a refused text must give exactly one reason");
        if (!(load.record == SavesNB{})) Fail("a refused text must give a new record");
        return 0;
    }
    const std::string written = load.record.ToFileText();
    const SavesNBLoad again = SavesNB::FromFileText(written);
    if (!again.parsed) Fail("a written record does not read back");
    if (!again.problems.empty()) Fail("a written record reads back with problems");
    if (!(again.record == load.record)) Fail("a written record reads back different");
    if (again.record.ToFileText() != written) Fail("writing is not stable");
    return 0;
}
