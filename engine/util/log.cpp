/*
 * Sends log lines to stderr and an optional file, and records them in live LogCapture objects for
 * later queries. One process-wide LogState is shared by all of it: the mutex guards the file, the
 * capture list and the captures' entries, while the level, stderr flag and capture count are
 * atomics that can be read without it. Log::Write checks IsEnabled, then under the lock feeds the
 * captures before applying the minimum level to the outputs. Captures register their own address
 * on construction and remove it on destruction.
 */
#include "engine/util/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Not recursive: code that runs while holding it must not log or query a capture, or it would
    // deadlock.
    std::mutex mutex;
    std::atomic<LogLevel> minimumLevel{LogLevel::Debug};
    std::atomic<bool> stderrEnabled{true};
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;  // in creation order
    // Mirrors captures.size() so that IsEnabled can check for captures without locking; it changes
    // only under the mutex.
    std::atomic<int> captureCount{0};
};

// Never destroyed, so a log line from a static destructor or another thread late at
// exit still finds a valid state.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

std::string Log::FormatLine(LogLevel level, std::string_view message) {
    std::string line;
    switch (level) {
        case LogLevel::Warning:
            line = "warning: ";
            break;
        case LogLevel::Error:
            line = "error: ";
            break;
        case LogLevel::Debug:
        case LogLevel::Info:
            break;
    }
    line += message;
    return line;
}

bool Log::IsEnabled(LogLevel level) {
    LogState& state = State();
    // A live capture lets every level through, and Write filters again for the outputs.
    return level >= state.minimumLevel.load() || state.captureCount.load() > 0;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!IsEnabled(level)) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);

    bool silenced = false;
    for (LogCapture* capture : state.captures) {
        capture->entries_.push_back({level, std::string(message)});
        // One Silent capture among several is enough to keep the line off stderr; an open file
        // still gets it.
        silenced = silenced || capture->mode_ == LogCapture::Silent;
    }

    // Comes after the captures on purpose: with the minimum at Warning, an Info message is
    // recorded by a capture but goes no further.
    if (level < state.minimumLevel.load()) return;
    bool toStderr = state.stderrEnabled.load() && !silenced;
    if (!toStderr && !state.file) return;

    std::string line = FormatLine(level, message);
    line += '\n';
    if (toStderr) {
        // One write per line keeps lines from different threads whole.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.file) {
        // Flushed per line so a crash leaves everything before it in the file.
        state.file->write(line.data(), std::streamsize(line.size()));
        state.file->flush();
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimumLevel = level;
}
LogLevel Log::MinimumLevel() {
    return State().minimumLevel;
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
bool Log::StderrEnabled() {
    return State().stderrEnabled;
}

// The new file is opened before the lock is taken, so a failed open leaves the current file in
// use. Append mode keeps what the file already holds.
bool Log::OpenFile(const std::filesystem::path& file) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::app);
    if (!stream->is_open()) return false;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file = std::move(stream);
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.reset();
}

LogCapture::LogCapture(Mode mode) : mode_(mode) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
    ++state.captureCount;
}

// Taking the lock waits for any Write in progress, so no other thread is still appending to
// entries_ when the members are destroyed.
LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
    --state.captureCount;
}

// Returns a copy, since another thread may grow entries_ as soon as the lock is released.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(State().mutex);
    return entries_;
}

// Compares the whole message as given to Write, without the "warning: " or "error: " prefix that
// FormatLine adds.
bool LogCapture::Contains(std::string_view line) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message == line; });
}

bool LogCapture::Contains(LogLevel level, std::string_view line) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == line; });
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(State().mutex);
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const LogEntry& e) { return e.level == level; }));
}

// The capture stays registered, so later lines are still recorded.
void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    entries_.clear();
}

}  // namespace engine
