#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/online/analytics_service.h"

namespace OutGame::Analytics {

// The one sending path of analytics events. Every event carries the session's common
// parameters after its own; nothing is sent (or queued) until the analytics start-up step has
// succeeded. Durations and the session timeout read the monotonic clock, so a clock change
// on the device moves neither.
class AnalyticsEventManager : public Singleton<AnalyticsEventManager>,
                              public IAnalyticsEventManager {
  public:
    using Parameters = std::vector<engine::AnalyticsParameter>;
    static constexpr const char* LogPrefix = "[Analytics]";
    static constexpr float SessionTimeoutMinutes = 30;
    static constexpr size_t kErrorDetailLimit = 200;

    void LogEvent(const std::string& eventName, const Parameters& parameters);
    void LogAppOpen();
    void LogLoginAttempt(const std::string& method, bool isAuto);
    void LogLogin(const std::string& method, bool isNewUser, const std::string& uid);
    void LogSessionInit(const std::string& uid, int64_t launchCountToday, int64_t launchCountTotal,
                        const std::string& abBucket);
    void LogLoginFailure(const std::string& method, bool isAuto, const std::string& errorReason,
                         const std::string& errorDetail);
    void LogLobbyEnter(bool isTutorialCompleted, std::optional<double> timeTitleToLobbySec,
                       std::optional<double> firebaseInitMs,
                       std::optional<double> cloudsaveSyncMs) override;
    void LogShrineBlessingObtained(bool isObtained, std::optional<std::string> blessingName,
                                   std::optional<int> blessingId) override;

    void RecordTitleSceneTime();
    void RecordFirebaseInitStart();
    void RecordFirebaseInitEnd();
    void RecordCloudsaveSyncStart();
    void RecordCloudsaveSyncEnd();
    // Stamps the lobby's entry now; the fresh lobby calls it before reading the duration,
    // so each lobby measures from the title screen to itself.
    void RecordLobbyEnterTime();

    std::optional<double> GetTimeTitleToLobbySeconds() override;
    std::optional<double> GetFirebaseInitMilliseconds() override;
    std::optional<double> GetCloudsaveSyncMilliseconds() override;

    void InitializeSessionContext();
    void CheckSessionTimeout();
    void AddCommonParameters(Parameters& list) const;

    const std::string& sessionId() const { return sessionId_; }

    // The first `limit` characters of `text`, never cutting inside a UTF-8 sequence.
    static std::string CutToCharacters(std::string_view text, size_t limit);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    double Now() const;

    double lastActiveTime_ = 0;
    std::string sessionId_;
    std::string appVersion_;
    std::string platform_;
    double appStartTime_ = 0;
    std::optional<double> titleSceneTime_;
    std::optional<double> lobbyEnterTime_;
    bool lobbyStampFresh_ = false;  // stamped for the lobby not yet logged
    std::optional<double> firebaseInitStartTime_, firebaseInitEndTime_;
    std::optional<double> cloudsaveSyncStartTime_, cloudsaveSyncEndTime_;
};

}  // namespace OutGame::Analytics
