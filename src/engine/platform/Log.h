#pragma once
// The debug log: short fixed texts at four levels (routine lines at Debug, printed with --verbose), to the console, the
// log file (once the game opens one) and any live LogCapture.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Console output (stderr) is on unless BOXER_LOG_QUIET=1 was set at start-up; captures record either way.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Lines below this level are not printed (they are still captured). Default Info.
    static void SetMinimumConsoleLevel(LogLevel level);

    // The file a player can send: from now on every line printed at the chosen level goes there too,
    // with its date, one write per line, so a crash or a kill loses none of them. An existing file (the
    // last run's) is kept as "<file>.1" first. Lines stop at kFileCap less a reserve for the fatal
    // signal's lines, with one line saying so. False when the file cannot be opened (said at Info: a
    // folder that takes no files is reported by the saves).
    static constexpr size_t kFileCap = 1u << 20;
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    // On SIGSEGV, SIGABRT, SIGBUS and SIGFPE: a last line naming the signal and a short backtrace, on
    // the terminal and in the log file, written with async-signal-safe calls only; then the signal's
    // action as it was before (the default, in the game). Once per process.
    static void InstallFatalSignalHandler();
};

// Test sink: while alive it records every line written, in order. Captures nest; every live capture
// records, so an outer one still sees what was written while an inner one was alive.
// Any thread may log (the save writer reports failures), so the lines sit under the capture's own lock
// and every reader takes a copy under it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // The lines so far, and an empty capture: in one step, so a line written meanwhile is never lost.
    std::vector<LogLine> TakeLines();
    // Whole-line matches: the game logs fixed texts such as "SaveProgress".
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    size_t Count(std::string_view text) const;
    size_t Count(LogLevel level) const;
    // True when some line has `part` anywhere in it, for texts with a variable tail ("IOException: ...").
    bool ContainsPart(std::string_view part) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);

    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

}  // namespace engine
