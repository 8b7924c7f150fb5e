/*
 * Checks what the logger hands to in-memory captures and to its log file. A LogCapture records
 * lines for as long as it lives, and several can be alive at once. The file tests share a fixture
 * that keeps the file in a scratch folder and resets the logger's global state after each test.
 * The last of them crashes a forked child and reads the file it left behind.
 */
#include <atomic>
#include <csignal>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsEveryLineInOrderWithItsLevel) {
    LogCapture capture;
    Log::Info("LoadProgress");
    Log::Warning("File does not exist.");
    Log::Error("IOException: disk full");
    Log::Write(LogLevel::Info, "SaveProgress");

    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "LoadProgress");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[2].text, "IOException: disk full");
    EXPECT_EQ(capture.Lines()[3].text, "SaveProgress");
    EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
}

TEST(Log, CountAndContainsMatchWholeLinesContainsPartMatchesAnywhere) {
    LogCapture capture;
    Log::Info("SaveProgress");
    Log::Info("SaveProgress");
    Log::Info("SaveProgressLater");
    Log::Error("IOException: No space left on device");

    // Two and not three: "SaveProgressLater" merely begins with this text.
    EXPECT_EQ(capture.Count("SaveProgress"), 2u);
    EXPECT_TRUE(capture.Contains("SaveProgressLater"));
    EXPECT_FALSE(capture.Contains("IOException: "));
    EXPECT_TRUE(capture.ContainsPart("IOException: "));
    EXPECT_FALSE(capture.ContainsPart("Exception: disk"));

    // Clearing drops the stored lines but does not end the recording.
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    Log::Info("after clear");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, NestedCapturesEachSeeWhatWasWrittenWhileTheyLived) {
    LogCapture outer;
    Log::Info("one");
    {
        // Starts empty, without "one". While it lives, a line goes to both captures, so the outer
        // one gets "two" as well.
        LogCapture inner;
        Log::Info("two");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_EQ(inner.Lines()[0].text, "two");
    }
    Log::Info("three");
    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[1].text, "two");
    EXPECT_EQ(outer.Lines()[2].text, "three");
}

TEST(Log, CapturesOutOfOrderDestructionAndQuietConsoleStillRecord) {
    auto first = std::make_unique<LogCapture>();
    auto second = std::make_unique<LogCapture>();
    first.reset();  // not the innermost: must unregister without disturbing the other
    const bool wasEnabled = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    // The braces and the percent sign must come through untouched, so the text may not be used as
    // a format string.
    Log::Warning("quiet {} braces %s");
    Log::SetConsoleEnabled(wasEnabled);
    ASSERT_EQ(second->Lines().size(), 1u);
    EXPECT_EQ(second->Lines()[0].text, "quiet {} braces %s");
}

// The save writer logs its failures from its own thread while the bot takes the lines on the main
// thread: every line arrives exactly once, however the two interleave (the thread-sanitizer run checks
// that the taking is locked).
TEST(Log, LinesTakenWhileAnotherThreadLogsAreNeitherLostNorSeenTwice) {
    LogCapture capture;
    const bool wasEnabled = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    constexpr int kLines = 20000;
    std::atomic<bool> done{false};
    std::thread writer([&done] {
        for (int i = 0; i < kLines; ++i) Log::Error("IOException: disk full");
        done = true;
    });
    size_t taken = 0;
    auto take = [&] {
        // The comparison adds 1 for a matching line and 0 for a damaged one, so a garbled line
        // also makes the total fall short.
        for (const engine::LogLine& line : capture.TakeLines()) taken += line.text == "IOException: disk full";
    };
    while (!done) {
        take();
        (void)capture.Count(LogLevel::Error);
    }
    writer.join();
    // The writer may log more lines between the loop's last take and setting done. Once it is
    // joined no more can arrive, and this picks up the rest.
    take();
    Log::SetConsoleEnabled(wasEnabled);
    EXPECT_EQ(taken, static_cast<size_t>(kLines));
}

namespace {

// The log file's lines, without their date stamps ("[2024-05-01 12:00:00.000] ").
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    const std::string text = engine::ReadWholeFile(file).value_or("");
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and the count is huge; substr cuts it to
        // what is left.
        std::string line = text.substr(start, end - start);
        // The stamp is 23 characters between brackets at 0 and 24, then a space, so the text
        // begins at 26. Lines without such a stamp are kept whole.
        if (line.size() > 26 && line[0] == '[' && line[24] == ']') line = line.substr(26);
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the file is closed before its scratch folder goes
    // away.
    void TearDown() override {
        Log::CloseFile();
        Log::SetMinimumConsoleLevel(LogLevel::Info);
        Log::SetConsoleEnabled(wasEnabled);
    }
    std::filesystem::path File() const { return folder.Path() / "boxer.log"; }

    engine::ScopedDataFolder folder;
    // Taken when the fixture is built, before a test body can switch the console off.
    bool wasEnabled = Log::ConsoleEnabled();
};

}  // namespace

TEST_F(LogFileTest, TheFileHoldsTheLinesOfTheChosenLevelAndKeepsTheLastRunsFile) {
    ASSERT_TRUE(engine::WriteFileAtomic(File(), "the last run\n"));
    Log::SetConsoleEnabled(false);
    // The level limits the file too: "routine" is missing from it below. Switching the console off
    // does not, since the other two lines still arrive.
    Log::SetMinimumConsoleLevel(LogLevel::Warning);
    ASSERT_TRUE(Log::OpenFile(File()));
    Log::Info("routine");
    Log::Warning("Settings file is damaged");
    Log::Error("IOException: disk full");
    Log::CloseFile();
    Log::Error("after closing");
    EXPECT_EQ(FileLines(File()),
              (std::vector<std::string>{"[warning] Settings file is damaged", "[error] IOException: disk full"}));
    EXPECT_EQ(engine::ReadWholeFile(folder.Path() / "boxer.log.1"), "the last run\n");

    // The next run moves this one aside in turn; the one before is gone.
    ASSERT_TRUE(Log::OpenFile(File()));
    Log::Error("third run");
    // Two lines, the warning and the error of the run before, so "the last run" was overwritten
    // and not kept under another number.
    EXPECT_EQ(FileLines(folder.Path() / "boxer.log.1").size(), 2u);
    EXPECT_EQ(FileLines(File()), (std::vector<std::string>{"[error] third run"}));
}

TEST_F(LogFileTest, AFullFileSaysSoOnceAndStaysUnderItsCap) {
    Log::SetConsoleEnabled(false);
    ASSERT_TRUE(Log::OpenFile(File()));
    const std::string text(200, 'x');
    // The texts alone exceed the cap by up to 100 lines of 200 characters, before stamps and
    // levels are counted.
    for (size_t i = 0; i < Log::kFileCap / text.size() + 100; ++i) Log::Info(text);
    Log::CloseFile();
    const std::vector<std::string> lines = FileLines(File());
    ASSERT_GT(lines.size(), 1000u);
    EXPECT_EQ(lines.back(), "[log file full: later lines only on the terminal]");
    // The line before the notice is whole, so the log stops between lines and does not cut one
    // off. The notice itself has to fit under the cap as well.
    EXPECT_EQ(lines[lines.size() - 2], "[info] " + text);
    EXPECT_LE(std::filesystem::file_size(File()), Log::kFileCap);
}

// The process dies by the signal, as it would without the handler, and the file's last lines name it.
TEST_F(LogFileTest, AFatalSignalLeavesItsLineAndABacktraceThenTakesItsAction) {
    // Forked ("fast" style), so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in the child, so the parent's logger keeps its state. The pattern is matched
    // against the child's stderr: the signal line must appear there even with the console off, and
    // also in the file read below.
    EXPECT_EXIT(
        {
            Log::SetConsoleEnabled(false);
            Log::OpenFile(File());
            Log::Warning("before the crash");
            Log::InstallFatalSignalHandler();
            std::raise(SIGABRT);
        },
        ::testing::KilledBySignal(SIGABRT), "Fatal signal 6 \\(SIGABRT\\), backtrace:");
    const std::vector<std::string> lines = FileLines(File());
    // At least the warning, the signal line and one frame.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[warning] before the crash");
    EXPECT_EQ(lines[1], "[fatal] Fatal signal 6 (SIGABRT), backtrace:");
    EXPECT_NE(lines[2].find("[0x"), std::string::npos);  // a frame: "binary(+offset)[address]"
}
