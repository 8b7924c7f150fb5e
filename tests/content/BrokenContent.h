#pragma once
// The shipped content file as JSON, and the one check every table of broken content files shares: the
// loader refuses the file with one line naming the JSON path and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "engine/platform/FileIo.h"

inline std::filesystem::path ShippedFile() { return std::filesystem::path(BOXER_CONTENT_DIR) / "content.json"; }

inline nlohmann::ordered_json ShippedJson() {
    const auto text = engine::ReadWholeFile(ShippedFile());
    EXPECT_TRUE(text.has_value()) << ShippedFile();
    return nlohmann::ordered_json::parse(text.value_or("{}"));
}

struct BrokenContent {
    const char* why;
    std::function<void(nlohmann::ordered_json&)> breakIt;
    const char* message;  // after "data/content.json: "
};

inline void PrintTo(const BrokenContent& c, std::ostream* os) { *os << c.why; }

// The shipped file broken as the case says is refused with exactly its message, on one line.
inline void ExpectRefused(const BrokenContent& c) {
    nlohmann::ordered_json doc = ShippedJson();
    c.breakIt(doc);
    const ContentLoadResult result = LoadContentText(doc.dump(2), "data/content.json");
    EXPECT_FALSE(result.Ok()) << c.why;
    EXPECT_EQ(result.error, std::string("data/content.json: ") + c.message) << c.why;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line";
}
