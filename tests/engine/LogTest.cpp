/*
 * Checks that a LogCapture records what is written through Log from its construction until its
 * destruction, with other captures alive, with the console silenced and with a second thread
 * writing. The console switch is shared by the whole process, so tests that turn it off put the
 * earlier setting back.
 */
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsEveryLineInOrderWithItsLevel) {
    LogCapture capture;
    Log::Info("LoadProgress");
    Log::Warning("File does not exist.");
    Log::Error("IOException: disk full");
    Log::Write(LogLevel::Info, "SaveProgress");

    // Stops the test on a wrong count, because the indexing below would run past the end.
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

    EXPECT_EQ(capture.Count("SaveProgress"), 2u);
    EXPECT_TRUE(capture.Contains("SaveProgressLater"));
    EXPECT_FALSE(capture.Contains("IOException: "));
    EXPECT_TRUE(capture.ContainsPart("IOException: "));
    EXPECT_FALSE(capture.ContainsPart("Exception: disk"));

    // Clearing drops the lines but does not end the capture.
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    Log::Info("after clear");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, NestedCapturesEachSeeWhatWasWrittenWhileTheyLived) {
    LogCapture outer;
    Log::Info("one");
    {
        // Starts empty although "one" was already logged, and it does not take "two" away from the
        // outer capture.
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
    // Held by pointers so that the older capture can go first, which nested scopes would not
    // allow.
    auto first = std::make_unique<LogCapture>();
    auto second = std::make_unique<LogCapture>();
    first.reset();  // not the innermost: must unregister without disturbing the other
    const bool wasEnabled = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    // The braces and the percent sign must arrive unchanged: the message is plain text, not a
    // format.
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
        // TakeLines removes what it returns, so each matching line adds 1 to the sum once.
        for (const engine::LogLine& line : capture.TakeLines()) taken += line.text == "IOException: disk full";
    };
    while (!done) {
        take();
        (void)capture.Count(LogLevel::Error);
    }
    writer.join();
    // The writer may log its last lines after the final take of the loop, so the rest is fetched
    // once the thread has ended.
    take();
    Log::SetConsoleEnabled(wasEnabled);
    // A lost line would make the sum smaller and a line seen twice would make it larger.
    EXPECT_EQ(taken, static_cast<size_t>(kLines));
}
