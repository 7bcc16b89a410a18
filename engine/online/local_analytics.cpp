/*
 * Keeps analytics on the local disk: events are appended as one JSON object per line to a file
 * that rotates at a size limit, and a crash report is prepared ahead of time for a signal handler
 * to write. The crash side is process-wide: one static buffer and one set of handlers, owned by
 * the instance that last enabled crash collection. Changes to that instance's keys or user id
 * rebuild the buffer. The dependency check answers through the main thread queue with a configured
 * result.
 */
#include "engine/online/local_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/online/clock_service.h"
#include "engine/util/log.h"
#include "engine/util/utc_time.h"

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Covers a value outside the enumerators, for instance one cast from an integer.
    return "UnavailableOther";
}

namespace {

// What the signal handler writes, prepared beforehand: a handler may only make
// async-signal-safe calls, so no allocation or formatting happens there.
struct CrashReportState {
    // Fixed arrays in static storage, so the handler needs neither the heap nor any live object to
    // reach them.
    char path[4096] = {};
    char body[8192] = {};
    size_t bodyLength = 0;
    bool installed = false;
    // The dispositions found at install time, in the order of kFatalSignals, for
    // RemoveCrashHandlers to put back.
    struct sigaction previous[5];
};
CrashReportState crashState;
// The instance whose data fills crashState; null when none does. It is compared before the shared
// state is changed on an instance's behalf.
const LocalAnalytics* crashOwner = nullptr;
constexpr int kFatalSignals[5] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// write may take only part of the data, so the loop continues from where it stopped. An error or a
// zero result ends it, leaving a shortened report rather than a handler that spins.
void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void OnFatalSignal(int signal) {
    // Truncation makes each report replace the one before it.
    int fd = ::open(crashState.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, crashState.body, crashState.bodyLength);
        char line[32] = "signal: ";
        size_t at = std::strlen(line);
        char digits[12];
        int count = 0;
        // Digits come out lowest first and are then copied in reverse: 10 is stored as '0', '1'
        // and written as "10". The prefix of 8, at most 11 digits and the newline take 20 of the
        // 32 bytes.
        for (int value = signal; value > 0 && count < 11; value /= 10)
            digits[count++] = static_cast<char>('0' + value % 10);
        while (count > 0)
            line[at++] = digits[--count];
        line[at++] = '\n';
        WriteAll(fd, line, at);
        ::close(fd);
    }
    // The handler was installed to run once: the signal now ends the program as it would have.
    ::raise(signal);
}

void InstallCrashHandlers() {
    // A second install would save OnFatalSignal itself as the previous handler, and removal could
    // then no longer restore the real one.
    if (crashState.installed) return;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // Resets the signal to its default action on entry, so the raise at the end of the handler
    // does not run the handler again.
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < 5; ++i)
        sigaction(kFatalSignals[i], &action, &crashState.previous[i]);
    crashState.installed = true;
}

void RemoveCrashHandlers() {
    if (!crashState.installed) return;
    for (size_t i = 0; i < 5; ++i)
        sigaction(kFatalSignals[i], &crashState.previous[i], nullptr);
    crashState.installed = false;
}

}  // namespace

LocalAnalytics::LocalAnalytics(MainThreadQueue& queue, const ClockService& clock, Options options)
    : queue_(queue), clock_(clock), options_(std::move(options)) {}

LocalAnalytics::~LocalAnalytics() {
    // Only the owner takes the handlers down; destroying another instance leaves the current
    // owner's crash reports working.
    if (crashOwner == this) {
        RemoveCrashHandlers();
        crashOwner = nullptr;
    }
}

std::filesystem::path LocalAnalytics::EventsFile() const {
    return options_.dataFolder / kFolder / kEventsFile;
}

std::filesystem::path LocalAnalytics::CrashReportFile() const {
    return options_.dataFolder / kFolder / kCrashReportFile;
}

Task<DependencyCheck> LocalAnalytics::CheckAndFixDependenciesAsync() {
    TaskCompletion<DependencyCheck> done;
    // The answer is copied now and carried by the posted work, so it is fixed at the time of the
    // call.
    DependencyCheck answer = options_.dependencyAnswer;
    queue_.Post(
        [this, done, answer] {
            // The app exists only after a completed check with status Available. The flag is set
            // before Complete, so code resumed by the answer already sees it.
            if (answer.kind == DependencyCheck::Kind::Completed &&
                answer.status == DependencyStatus::Available)
                defaultApp_ = true;
            done.Complete(answer);
        },
        options_.answerDelaySeconds);
    return done.task();
}

void LocalAnalytics::SetCrashCollectionEnabled(bool enabled) {
    crashOn_ = enabled;
    if (enabled) {
        crashOwner = this;
        // The report must be ready before the handlers go in, or an early signal would find an
        // empty path and body. Enabling on a second instance takes over the buffer, and the
        // handlers stay as they are.
        PrepareCrashReport();
        InstallCrashHandlers();
    } else if (crashOwner == this) {
        RemoveCrashHandlers();
        crashOwner = nullptr;
    }
}

void LocalAnalytics::SetCrashCustomKey(const std::string& key, const std::string& value) {
    crashKeys_[key] = value;
    // The key is kept even while this instance is not the owner, and goes into the report when
    // collection is next enabled.
    if (crashOwner == this) PrepareCrashReport();
}

void LocalAnalytics::SetCrashUserId(const std::string& userId) {
    crashUserId_ = userId;
    if (crashOwner == this) PrepareCrashReport();
}

void LocalAnalytics::PrepareCrashReport() {
    std::error_code ignored;
    std::filesystem::create_directories(options_.dataFolder / kFolder, ignored);
    const std::string path = CrashReportFile().string();
    std::string body = "tessera crash report\n";
    // This is the time the report was last prepared, not the time of the crash, since the handler
    // does no formatting.
    body += "prepared_utc: " + FormatUtcRoundTrip(clock_.UtcNow()) + "\n";
    body += "user_id: " + (crashUserId_.empty() ? std::string("(none)") : crashUserId_) + "\n";
    for (const auto& [key, value] : crashKeys_)
        body += "key " + key + ": " + value + "\n";
    // A path that does not fit with its terminator is refused whole, because a cut path would name
    // a different file; the buffers then keep their earlier contents.
    if (path.size() >= sizeof(crashState.path)) return;
    std::memcpy(crashState.path, path.c_str(), path.size() + 1);
    // A longer body is cut to 8191 bytes. The handler writes by length, so the body needs no
    // terminator.
    crashState.bodyLength = std::min(body.size(), sizeof(crashState.body) - 1);
    std::memcpy(crashState.body, body.data(), crashState.bodyLength);
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
    if (!analyticsOn_) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // visit stores each value under its own JSON type, so text, integers and doubles stay
    // distinct. A repeated parameter name keeps the last value.
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["utc"] = FormatUtcRoundTrip(clock_.UtcNow());
    line["name"] = name;
    line["params"] = std::move(params);
    // Cut text may hold broken UTF-8 from a caller; replace rather than throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    const std::filesystem::path file = EventsFile();
    std::error_code error;
    // The stream stays open between events, so the size is read from disk only here and counted in
    // memory afterwards. A failed open leaves it closed, and the next event tries again.
    if (!events_.is_open()) {
        std::filesystem::create_directories(file.parent_path(), error);
        eventsBytes_ =
            std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
        if (error) eventsBytes_ = 0;
        events_.open(file, std::ios::app | std::ios::binary);
    }
    // Rotates before the write that would pass the limit: with a limit of 100 and 90 bytes
    // written, a 10-byte line still fits and a 20-byte one starts a new file. The check for a
    // non-empty file lets a single line above the limit be written instead of rotating an empty
    // file.
    if (eventsBytes_ > 0 && eventsBytes_ + text.size() > options_.maxFileBytes) {
        events_.close();
        // On POSIX, rename replaces an existing target, so one rotated file is kept and the older
        // one is lost.
        std::filesystem::rename(file, file.parent_path() / kRotatedEventsFile, error);
        eventsBytes_ = 0;
        events_.open(file, std::ios::trunc | std::ios::binary);
    }
    if (!events_) {
        // Warns once per instance, so an unwritable folder doesn't fill the log with a line for
        // each event.
        if (!folderWarned_)
            Log::Warning("[LocalAnalytics] cannot write ", file.string(), "; events are dropped");
        folderWarned_ = true;
        return;
    }
    events_ << text;
    // Hands each line to the system at once, so events already logged survive a crash of the
    // program.
    events_.flush();
    eventsBytes_ += text.size();
}

}  // namespace engine
