/*
 * Feeds the save failure log hand-made file results under a test clock, then checks what it logs
 * and which problem it reports. The errno in a failed result picks the problem, and the time since
 * the last message decides whether another line is written. The failure log is reached through
 * SaveHealth, so the tests that use it open a ScopedPlatform first to start without earlier
 * failures.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/WallClock.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

TEST(SaveHealth, AFailureIsSaidOnceThenOnceAMinuteAndOnceMoreWhenSavingWorksAgain) {
    ScopedPlatform platform;  // fresh logs; the wall clock is put back after
    WallClock::SetForTesting(std::chrono::sys_days{std::chrono::December / 25 / 2026});
    LogCapture log;
    SaveFailureLog& saves = SaveHealth::Saves();
    const FileResult full = FileResult::Failure("cannot write /d/x: No space left on device", ENOSPC);

    // An hour of failed saves, one a second.
    for (int second = 0; second < 3600; ++second) {
        // The clock moves after each failure, so failures fall on seconds 0 to 3599 and messages
        // on 0, 60, 120 and so on up to 3540, which makes 60.
        saves.Failed(full);
        WallClock::AdvanceForTesting(1s);
    }
    EXPECT_TRUE(saves.Failing());
    EXPECT_EQ(saves.Problem(), SaveProblem::DiskFull);
    EXPECT_EQ(log.Count(LogLevel::Error), 60u);  // the first, then one for each later minute
    EXPECT_EQ(log.Lines().front().text,
              "IOException: cannot write /d/x: No space left on device (not saving the progress; retrying on the next "
              "change)");
    // The message at second 60 covers the failures of seconds 1 to 60, so its count includes the
    // failure that triggered it.
    EXPECT_TRUE(log.ContainsPart("still failing, 60 more progress saves not written"));

    log.Clear();
    saves.Succeeded();
    // The second success finds nothing failing and must add no line, so ordinary saves stay
    // silent.
    saves.Succeeded();
    EXPECT_FALSE(saves.Failing());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("works again (3600 failed saves before)"));

    // A new failure after the recovery is a first failure again: said at once.
    log.Clear();
    saves.Failed(FileResult::Failure("cannot replace /d/x: Read-only file system", EROFS));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(saves.Problem(), SaveProblem::ReadOnly);
}

TEST(SaveHealth, EachReasonHasItsNoticeKey) {
    // A used-up quota counts as a full disk. Errors without a case of their own, such as EIO, and
    // 0, where no errno is given, fall to Other.
    const std::pair<int, SaveProblem> cases[] = {{ENOSPC, SaveProblem::DiskFull}, {EDQUOT, SaveProblem::DiskFull},
                                                 {EROFS, SaveProblem::ReadOnly},  {EACCES, SaveProblem::NoPermission},
                                                 {EPERM, SaveProblem::NoPermission}, {EIO, SaveProblem::Other},
                                                 {0, SaveProblem::Other}};
    for (const auto& [errorNumber, problem] : cases) EXPECT_EQ(SaveProblemOf(errorNumber), problem) << errorNumber;
    EXPECT_EQ(SaveProblemKey(SaveProblem::DiskFull), "diskFull");
}

TEST(SaveHealth, ABlockedSaveStaysFailingAndLogsNothingMore) {
    ScopedPlatform platform;
    LogCapture log;
    SaveFailureLog& saves = SaveHealth::Saves();
    saves.Block(SaveProblem::Unreadable);
    // The block outranks later results: EIO would otherwise change the problem to Other, and the
    // success after it would end the failing state.
    saves.Failed(FileResult::Failure("x", EIO));
    saves.Succeeded();
    EXPECT_TRUE(saves.Failing());
    EXPECT_EQ(saves.Problem(), SaveProblem::Unreadable);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
