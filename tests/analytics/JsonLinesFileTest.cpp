#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/JsonLinesFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

namespace {

TEST(JsonLinesFile, ATornLastLineIsCutOffBeforeTheNextEventIsAppended) {
    struct Case {
        std::string before;
        std::string after;  // once "{\"e\":1}" is appended
    };
    const std::string big(10000, 'x');  // the line break lies more than one read block back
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

}  // namespace
