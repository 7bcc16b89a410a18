#pragma once

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;

    bool operator==(const LogEntry&) const = default;
};

// "debug", "info", "warning", "error".
std::string_view ToString(LogLevel level);

// The program's log. A message is one whole line as game code wrote it, normally
// starting with a tag: Log::Info("[GameManager] boot done"). Several arguments are
// streamed one after another, so Log::Warning("[Pool] ", name, " missing") needs no
// format library; the text is only built when some sink will take it.
//
// Sinks: stderr (on by default) and an optional file both prefix warnings with
// "warning: " and errors with "error: " and leave debug and info lines bare, so the
// message text itself appears exactly as given. The minimum level (Debug by default,
// so nothing is hidden unless the app asks) filters those two sinks; LogCapture sees
// every entry regardless, so a test's expectations do not depend on verbosity.
//
// Every call may come from any thread: the sinks are guarded by one lock and each
// line is written whole.
class Log {
  public:
    template <class... Args>
    static void Debug(const Args&... args) {
        Emit(LogLevel::Debug, args...);
    }
    template <class... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, args...);
    }

    static void Write(LogLevel level, std::string_view message);

    // True when a message of this level would reach at least one sink.
    static bool IsEnabled(LogLevel level);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    // Appends lines to `file` from now on, replacing any file opened before. On failure
    // returns false and leaves the previous file (if any) in place.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    // The line as the stderr and file sinks write it, without the newline.
    static std::string FormatLine(LogLevel level, std::string_view message);

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return std::move(out).str();
    }

  private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        if constexpr (sizeof...(Args) == 1 &&
                      (std::is_convertible_v<const Args&, std::string_view> && ...)) {
            Write(level, std::string_view(args...));
        } else {
            if (!IsEnabled(level)) return;
            Write(level, Concat(args...));
        }
    }
};

// Records every log entry made while it is alive, for tests. Captures nest: every
// live capture records each entry. Silent mode keeps the captured lines off stderr
// (the file sink still gets them).
class LogCapture {
  public:
    enum Mode { Echo, Silent };

    explicit LogCapture(Mode mode = Echo);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Whether some entry's message is exactly `line` (any level, or the given one).
    bool Contains(std::string_view line) const;
    bool Contains(LogLevel level, std::string_view line) const;
    bool ContainsSubstring(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend class Log;

    Mode mode_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
