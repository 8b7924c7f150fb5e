#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>

#if !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Room kept at the end of a full log file for the fatal signal's line and backtrace.
constexpr size_t kFatalReserve = 64u << 10;

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;  // made on the first printed line
    bool consoleEnabled = true;
    LogLevel minimumConsoleLevel = LogLevel::Info;
    std::vector<LogCapture*> captures;  // innermost last
    bool fileFull = false;
};

// The log file, read by the fatal-signal handler as well: lock-free atomics, no lock.
std::atomic<int> logFile{-1};
std::atomic<size_t> logFileBytes{0};

// write() until all is out or it fails; async-signal-safe.
void WriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "error";
}

// One line, as on the terminal but with the date. The state's mutex is held.
void WriteToFile(LogState& state, LogLevel level, std::string_view text) {
    const int fd = logFile.load();
    if (fd < 0 || state.fileFull) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[48];
    const size_t length = std::strftime(stamp, sizeof stamp, "[%Y-%m-%d %H:%M:%S", &local);
    std::string line(stamp, length);
    char millis[24];
    std::snprintf(millis, sizeof millis, ".%03ld] ", now.tv_nsec / 1000000);
    line += millis;
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    if (logFileBytes.load() + line.size() > Log::kFileCap - kFatalReserve) {
        state.fileFull = true;
        line = "[log file full: later lines only on the terminal]\n";
    }
    WriteAll(fd, line.data(), line.size());
    logFileBytes += line.size();
}

LogState& State() {
    // Never destroyed: a component may still log from a static destructor at exit.
    static LogState* state = [] {
        auto* s = new LogState;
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
    return spdlog::level::err;
}

spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        // Not registered globally, so no other user of the library can clash with the name.
        state.console = std::make_shared<spdlog::logger>(
            "boxer", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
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
    for (LogCapture* capture : state.captures) capture->Add(level, text);
    if (level < state.minimumConsoleLevel) return;
    if (state.consoleEnabled) {
        // Through "{}": a text with braces must print as it is, not as a format string.
        Console(state).log(ToSpdlog(level), "{}", text);
    }
    WriteToFile(state, level, text);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    CloseFile();
    std::filesystem::path previous = file;
    previous += ".1";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, previous, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        Info("Log file not written: cannot open " + file.string() + ": " + std::generic_category().message(error));
        return false;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.fileFull = false;
    logFileBytes = 0;
    logFile = fd;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int fd = logFile.exchange(-1);
    if (fd >= 0) ::close(fd);
}

// A page has no signals or unwinder: a trap there ends in the browser's console with its own trace.
#if !defined(__EMSCRIPTEN__)
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
struct sigaction previousActions[std::size(kFatalSignals)];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
    }
    return "?";
}

// Appends `text` at `out`, at most up to `end`; returns the new end. Async-signal-safe.
char* Append(char* out, const char* end, const char* text) {
    while (*text && out < end) *out++ = *text++;
    return out;
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    char line[160];
    const char* end = line + sizeof line - 1;
    char number[12];
    char* digits = number + sizeof number;
    *--digits = '\0';
    for (int n = signal; n > 0 || *digits == '\0'; n /= 10) *--digits = static_cast<char>('0' + n % 10);
    char* out = Append(line, end, "[fatal] Fatal signal ");
    out = Append(out, end, digits);
    out = Append(out, end, " (");
    out = Append(out, end, SignalName(signal));
    out = Append(out, end, "), backtrace:\n");
    void* frames[24];
    const int count = backtrace(frames, static_cast<int>(std::size(frames)));
    const size_t length = static_cast<size_t>(out - line);
    WriteAll(STDERR_FILENO, line, length);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    const int fd = logFile.load();
    if (fd >= 0 && logFileBytes.load() < Log::kFileCap) {
        WriteAll(fd, line, length);
        backtrace_symbols_fd(frames, count, fd);
    }
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
    // Sent (kill, abort): raised again, it takes its action once this returns. A fault: returning
    // repeats the faulting instruction, which then meets that action itself.
    if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

}  // namespace

void Log::InstallFatalSignalHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The first backtrace loads the unwinder (which allocates); later ones in the handler need not.
        void* warmUp[2];
        (void)backtrace(warmUp, 2);
        // A stack overflow leaves no stack to run the handler on: it gets one of its own.
        static char alternate[64 * 1024];
        stack_t stack{};
        stack.ss_sp = alternate;
        stack.ss_size = sizeof alternate;
        (void)::sigaltstack(&stack, nullptr);
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kFatalSignals); ++i)
            ::sigaction(kFatalSignals[i], &action, &previousActions[i]);
    });
}

#else
void Log::InstallFatalSignalHandler() {}
#endif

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

bool LogCapture::ContainsPart(std::string_view part) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

}  // namespace engine
