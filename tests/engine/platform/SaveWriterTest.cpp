#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/SaveWriter.h"

using engine::SaveWriter;

namespace {

// What reached the "disk", in order.
struct Disk {
    std::mutex mutex;
    std::vector<std::string> writes;
    SaveWriter::Write Writer() {
        return [this](const std::string& bytes) {
            std::lock_guard lock(mutex);
            writes.push_back(bytes);
        };
    }
    std::vector<std::string> Writes() {
        std::lock_guard lock(mutex);
        return writes;
    }
};

TEST(SaveWriter, AtMostOneWriteAnIntervalTheNewestSnapshotWinsAndFlushWritesAtOnce) {
    SaveWriter writer;
    writer.Start();
    Disk disk;
    // The first change goes out at once (Flush here only waits for it: nothing else is pending).
    writer.Submit("progress", "1", disk.Writer());
    writer.Pump(10.0);
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"1"}));

    // Changes keep coming, pumped each time: nothing more is written within two seconds of play...
    for (double t : {10.5, 11.0, 11.5, 11.9, 11.99}) {
        writer.Submit("progress", std::to_string(t), disk.Writer());
        writer.Pump(t);
    }
    EXPECT_EQ(writer.WritesDone("progress"), 1u);
    // ...and two seconds after the last write the newest of them goes out; the others never do.
    writer.Pump(12.0);
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"1", "11.990000"}));

    // Flush writes what is pending at once, interval or not.
    writer.Submit("progress", "a", disk.Writer());
    writer.Pump(12.5);
    EXPECT_EQ(writer.WritesDone("progress"), 2u);
    writer.Flush();
    EXPECT_EQ(disk.Writes().back(), "a");

    // Another file has its own interval; a play clock that went back (a new scene) starts afresh.
    writer.Submit("settings", "s", disk.Writer());
    writer.Pump(12.6);
    writer.Flush();
    EXPECT_EQ(disk.Writes().back(), "s");
    writer.Submit("progress", "fresh", disk.Writer());
    writer.Pump(0.1);
    writer.Flush();
    EXPECT_EQ(disk.Writes().back(), "fresh");
    EXPECT_EQ(writer.WritesDone("progress"), 4u);

    // Stopped: writes happen at once, on the caller's thread.
    writer.Stop();
    writer.Submit("progress", "inline", disk.Writer());
    EXPECT_EQ(disk.Writes().back(), "inline");
}

// Without a thread (the browser build) the same rule holds, and every write happens inside the call that
// made it due, on the caller's thread: nothing is written between calls.
TEST(SaveWriter, OnTheFrameThreadWritesHappenInsidePumpPollAndFlushByTheSameRule) {
    SaveWriter writer;
    writer.StartOnFrameThread();
    Disk disk;
    writer.Submit("progress", "1", disk.Writer());
    EXPECT_TRUE(disk.Writes().empty());  // submitted, not yet due
    writer.Pump(10.0);
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"1"}));

    for (double t : {10.5, 11.0, 11.9}) {
        writer.Submit("progress", std::to_string(t), disk.Writer());
        writer.Pump(t);
        writer.Poll();  // the real-time deadline (two seconds from the first pending change) is not reached
    }
    EXPECT_EQ(disk.Writes().size(), 1u);
    writer.Pump(12.0);
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"1", "11.900000"}));

    writer.Submit("progress", "hidden", disk.Writer());
    writer.Flush();  // the tab is hidden: at once
    EXPECT_EQ(disk.Writes().back(), "hidden");
    EXPECT_EQ(writer.WritesDone("progress"), 3u);

    writer.Submit("settings", "s", disk.Writer());
    writer.Stop();  // what is pending lands, then writes are immediate again
    EXPECT_EQ(disk.Writes().back(), "s");
    EXPECT_FALSE(writer.Running());
    writer.Submit("progress", "inline", disk.Writer());
    EXPECT_EQ(disk.Writes().back(), "inline");
}

TEST(SaveWriter, StopWritesWhatIsPending) {
    SaveWriter writer;
    writer.Start();
    Disk disk;
    writer.Submit("progress", "1", disk.Writer());
    writer.Pump(0.0);
    writer.Submit("progress", "2", disk.Writer());
    writer.Pump(0.5);
    writer.Stop();
    // "1" may have been dropped for "2" if the writer had not reached it: the newest is what lands.
    ASSERT_FALSE(disk.Writes().empty());
    EXPECT_EQ(disk.Writes().back(), "2");
}

}  // namespace
