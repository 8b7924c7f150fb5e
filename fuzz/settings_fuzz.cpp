// Feeds arbitrary bytes as the settings file: loading must never crash, and what loads must save and
// load back to the same keys.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("boxer-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const auto file = Folder() / "settings.json";
    std::filesystem::remove(Folder() / "settings.json.bak");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SettingsStore store = engine::SettingsStore::LoadFrom(file);
    const size_t keys = store.KeyCount();
    if (!store.Save()) return 0;
    engine::SettingsStore again = engine::SettingsStore::LoadFrom(file);
    if (again.KeyCount() != keys) std::abort();  // a saved store must read back whole
    return 0;
}
