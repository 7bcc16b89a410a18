#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/online/analytics_service.h"

namespace engine {

class ClockService;
class MainThreadQueue;

// The analytics and crash-reporting stand-in: nothing leaves the machine. While analytics
// collection is on, each event becomes one JSON line of "analytics/events.jsonl" in the data
// folder: {"utc": time, "name": event, "params": {name: value, ...}} with the parameters in the
// order sent. A line that would take the file past `maxFileBytes` first moves the file to
// "events.1.jsonl" (replacing the older one), so the log never grows without bound.
//
// While crash collection is on, a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS)
// writes "analytics/crash-report.txt" with the signal, the custom keys and the user id as
// they stood, and then lets the signal end the program as it would have. One instance at a
// time holds the signal handlers.
class LocalAnalytics final : public AnalyticsService {
  public:
    static constexpr const char* kFolder = "analytics";
    static constexpr const char* kEventsFile = "events.jsonl";
    static constexpr const char* kRotatedEventsFile = "events.1.jsonl";
    static constexpr const char* kCrashReportFile = "crash-report.txt";

    struct Options {
        std::filesystem::path dataFolder;
        size_t maxFileBytes = 1 << 20;
        DependencyCheck dependencyAnswer;
        double answerDelaySeconds = 0;
    };

    LocalAnalytics(MainThreadQueue& queue, const ClockService& clock, Options options);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    Task<DependencyCheck> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsOn_ = enabled; }
    void SetCrashCollectionEnabled(bool enabled) override;
    void SetCrashCustomKey(const std::string& key, const std::string& value) override;
    void SetCrashUserId(const std::string& userId) override;
    void SetUserId(const std::optional<std::string>& userId) override { userId_ = userId; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    bool HasDefaultApp() const override { return defaultApp_; }

    void SetDependencyAnswer(DependencyCheck answer, double delaySeconds) {
        options_.dependencyAnswer = std::move(answer);
        options_.answerDelaySeconds = delaySeconds;
    }
    bool analyticsCollectionEnabled() const { return analyticsOn_; }
    bool crashCollectionEnabled() const { return crashOn_; }
    const std::optional<std::string>& userId() const { return userId_; }
    const std::string& crashUserId() const { return crashUserId_; }
    std::filesystem::path EventsFile() const;
    std::filesystem::path CrashReportFile() const;

  private:
    void PrepareCrashReport();

    MainThreadQueue& queue_;
    const ClockService& clock_;
    Options options_;
    bool analyticsOn_ = false;
    bool crashOn_ = false;
    bool defaultApp_ = false;
    bool folderWarned_ = false;
    std::optional<std::string> userId_;
    std::string crashUserId_;
    std::map<std::string, std::string> crashKeys_;
    std::ofstream events_;
    size_t eventsBytes_ = 0;
};

}  // namespace engine
