/*
 * Hands each log line to the registered captures and, if its level passes, to a coloured stderr
 * console. The static calls share one process-wide state behind one mutex, so captures and console
 * see lines from different threads in the same order. A capture registers itself when constructed,
 * takes itself out when destroyed, and guards its own lines with a second mutex. Where both locks
 * are held, the state's is taken first.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;  // made on the first printed line
    bool consoleEnabled = true;
    LogLevel minimumConsoleLevel = LogLevel::Info;
    std::vector<LogCapture*> captures;  // innermost last
};

LogState& State() {
    // Never destroyed: a component may still log from a static destructor at exit.
    static LogState* state = [] {
        auto* s = new LogState;
        // Read once, at the first use of the log. Only the exact value 1 silences the console, and
        // SetConsoleEnabled can still turn it back on.
        const char* quiet = std::getenv("BOXER_LOG_QUIET");
        if (quiet && std::string_view(quiet) == "1") s->consoleEnabled = false;
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the four cases, which then prints as an error.
    return spdlog::level::err;
}

// Call with the state's mutex held; the check and the creation below have no other guard.
spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        // Not registered globally, so no other user of the library can clash with the name.
        state.console = std::make_shared<spdlog::logger>(
            "boxer", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // A new spdlog logger starts at info and would drop Debug lines that Write has already let
        // through.
        state.console->set_level(spdlog::level::trace);
        state.console->flush_on(spdlog::level::warn);
    }
    return *state.console;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Runs before the console check, so a quiet console or a raised minimum hides nothing from a
    // capture. The held lock also keeps a capture from unregistering mid-walk.
    for (LogCapture* capture : state.captures) capture->Add(level, text);
    if (state.consoleEnabled && level >= state.minimumConsoleLevel) {
        // Through "{}": a text with braces must print as it is, not as a format string.
        Console(state).log(ToSpdlog(level), "{}", text);
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

bool Log::ConsoleEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.consoleEnabled;
}

void Log::SetMinimumConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimumConsoleLevel = level;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Usually the last one, but a capture may outlive a later one (moved test fixtures, early returns).
    std::erase(state.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

std::vector<LogLine> LogCapture::TakeLines() {
    std::vector<LogLine> taken;
    std::lock_guard lock(mutex);
    // Handing over and emptying are one step under the lock, so a line added by another thread
    // lands in this result or stays for the next.
    taken.swap(lines);
    return taken;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.text == text; }));
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

// Matches part of a line, where Count needs the whole text: with one line "save failed",
// Count("save") gives 0 and this gives true. An empty part matches any line.
bool LogCapture::ContainsPart(std::string_view part) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

}  // namespace engine
