#pragma once
// Reads data/content.json into ContentData and checks every rule the game relies on. A file that breaks
// one is refused with ONE message naming the file, the JSON path and the rule:
//   data/content.json: /levels/3/wallHealth: 11 entries, needs 12 (one per wall position)
// Every key is required and unknown keys are refused (a misspelt key would otherwise pass unnoticed).
//
// Large numbers (healths, rewards) may be written as JSON numbers, as texts of a decimal number with an
// optional alphabetic magnitude ("1500", "1.5K", "2.25e40", "3aa"), or in the game's JSON form
// {"coefficient":1.5,"magnitude":1}. Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/ContentData.h"

struct ContentLoadResult {
    std::optional<ContentData> data;  // set on success
    std::string error;                // one line on failure: "<source>: <json path>: <rule broken>"

    bool Ok() const { return data.has_value(); }
};

// Parses and validates a content text; `sourceName` starts the error message (the file's path). Never throws.
ContentLoadResult LoadContentText(std::string_view text, std::string_view sourceName);

// Reads the whole file, then LoadContentText with the path as given as the source name.
ContentLoadResult LoadContentFile(const std::filesystem::path& file);

// The environment variable naming the folder that holds content.json, over the search below.
inline constexpr const char* kShareDirVariable = "BOXER_SHARE_DIR";

// The file a build writes beside its executable: one line, the data folder of the tree it was built from.
inline constexpr const char* kDataPointerFile = "boxer-data-dir";

// The content file to use: `overridePath` when given; otherwise content.json in $BOXER_SHARE_DIR, then
// in ../share/boxer beside the executable's folder (an installed game), then in the folder named by
// kDataPointerFile beside the executable (a build folder, wherever it is). The first existing file wins;
// if none exists the installed path is returned, so the loader's message names where the file was
// expected. No path of the build machine is compiled in: the game runs the same wherever it is moved.
std::filesystem::path FindContentFile(const std::optional<std::filesystem::path>& overridePath,
                                      const std::filesystem::path& executablePath = {});

// A large-number text as the content file writes it ("1.5K", "250", "2e40"); nullopt if it is not one.
std::optional<AlphabeticNotation> ParseLargeNumberText(std::string_view text);
