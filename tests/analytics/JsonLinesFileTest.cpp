#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/JsonLinesFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

namespace {

TEST(JsonLinesFile, ATornLastLineIsCutOffBeforeTheNextEventIsAppended) {
    struct Case {
        std::string before;
        std::string after;  // once "{\"e\":1}" is appended
    };
    const std::string big(10000, 'x');  // the line break lies more than one read block back
    // Only what follows the last line break is dropped: in the third case the first record stays
    // and the half-written "b" record goes. An empty line that is complete is kept.
    const std::vector<Case> cases = {
        {"", "{\"e\":1}\n"},
        {"{\"a\":1}\n", "{\"a\":1}\n{\"e\":1}\n"},
        {"{\"a\":1}\n{\"b\":", "{\"a\":1}\n{\"e\":1}\n"},
        {"{\"tor", "{\"e\":1}\n"},
        {"{\"a\":1}\n\n{", "{\"a\":1}\n\n{\"e\":1}\n"},
        {"{\"a\":1}\n" + big, "{\"a\":1}\n{\"e\":1}\n"},
    };
    engine::ScopedDataFolder folder;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.substr(0, 20));
        // Each case gets a new file name, so no earlier append affects it.
        const std::filesystem::path file = folder.Path() / ("events" + std::to_string(n++) + ".jsonl");
        if (!c.before.empty()) {
            ASSERT_TRUE(engine::WriteFileAtomic(file, c.before));
        }
        ASSERT_TRUE(JsonLinesFile::Append(file, "{\"e\":1}"));
        EXPECT_EQ(engine::ReadWholeFile(file).value_or("<missing>"), c.after);
        // Later appends of this process add lines and touch nothing else.
        ASSERT_TRUE(JsonLinesFile::Append(file, "{\"e\":2}"));
        EXPECT_EQ(engine::ReadWholeFile(file).value_or("<missing>"), c.after + "{\"e\":2}\n");
    }
}

// Only the tail is read at start: a torn line that ends within it is cut as usual; a larger file with
// no line break in its tail is no event log any more, and it is kept aside whole, not cut to nothing.
TEST(JsonLinesFile, ALargeFileWithNoLineBreakInItsTailIsSetAsideNotReadOrCut) {
    engine::ScopedDataFolder folder;
    const size_t tail = static_cast<size_t>(JsonLinesFile::kRepairTailBytes);
    const std::filesystem::path near = folder.Path() / "near.jsonl";
    const std::string head = std::string(3 * tail, 'h') + "\n";
    ASSERT_TRUE(engine::WriteFileAtomic(near, head + std::string(tail - 1, 't')));
    ASSERT_TRUE(JsonLinesFile::Append(near, "{\"e\":1}"));
    EXPECT_EQ(engine::ReadWholeFile(near).value_or("<missing>"), head + "{\"e\":1}\n");

    engine::LogCapture log;
    const std::filesystem::path far = folder.Path() / "far.jsonl";
    const std::string damaged = "{\"a\":1}\n" + std::string(tail, 't');
    ASSERT_TRUE(engine::WriteFileAtomic(far, damaged));
    ASSERT_TRUE(JsonLinesFile::Append(far, "{\"e\":1}"));
    EXPECT_EQ(engine::ReadWholeFile(far).value_or("<missing>"), "{\"e\":1}\n");
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("far.jsonl.damaged-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(aside[0]).value_or("<missing>"), damaged);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("has no line break in its last"));
}

}  // namespace
