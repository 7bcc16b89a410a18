/*
 * Builds the analytics events of the game and sends them to the analytics service with the
 * session's data added. Each event method makes its own parameter list and hands it to LogEvent,
 * the one place that checks for Firebase and calls the service. The Record methods stamp moments
 * of the start-up, and the Get methods turn pairs of stamps into durations, which the caller
 * passes to LogLobbyEnter. Returning to the app may start a new session with a new id.
 */
#include "online/analytics/analytics_event_manager.h"

#include <cstdio>
#include <random>

#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "online/init/game_initialization_manager.h"

namespace OutGame::Analytics {

namespace {

engine::AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
// Flags are sent through this too, as 1 or 0.
engine::AnalyticsParameter Integer(std::string name, int64_t value) {
    return {std::move(name), value};
}
engine::AnalyticsParameter Floating(std::string name, double value) {
    return {std::move(name), value};
}

// Sixteen hex digits from two random 32-bit words, highest digit first. Leading zeros are kept, so
// a word of 42 gives 0000002a.
std::string NewSessionId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int word = 0; word < 2; ++word) {
        uint32_t bits = device();
        for (int shift = 28; shift >= 0; shift -= 4)
            id.push_back(kDigits[(bits >> shift) & 0xF]);
    }
    return id;
}

}  // namespace

// Cuts UTF-8 text by characters, not bytes, so that no character is split. The bytes 61 C3 B1 62
// with a limit of 2 keep the first three: one for the first character, two for the second.
std::string AnalyticsEventManager::CutToCharacters(std::string_view text, size_t limit) {
    size_t at = 0;
    size_t characters = 0;
    while (at < text.size() && characters < limit) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The top bits of the first byte give the length of the sequence. A byte that cannot start
        // one counts as a character of its own, so the loop still moves on.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        if (at + length > text.size()) break;  // a sequence cut short by the sender
        at += length;
        ++characters;
    }
    return std::string(text.substr(0, at));
}

// All stamps in this class come from this clock, so they can be subtracted from each other; they
// are not dates.
double AnalyticsEventManager::Now() const {
    return engine::Runtime::Current().Service<engine::OnlineServices>().clock().MonotonicSeconds();
}

void AnalyticsEventManager::OnSingletonAwake() {
    // Done before the manager is provided as a service, so its users find a session id already
    // set.
    InitializeSessionContext();
    appStartTime_ = Now();
    GameServices::Current().Provide<IAnalyticsEventManager>(*this, *this);
}

void AnalyticsEventManager::OnSingletonDestroy() {
    // The runtime may already be gone when the singleton is destroyed, hence TryCurrent and the
    // check.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IAnalyticsEventManager>(*this);
}

void AnalyticsEventManager::OnApplicationPause(bool paused) {
    if (!paused) CheckSessionTimeout();
}

void AnalyticsEventManager::OnApplicationFocus(bool focused) {
    if (focused) CheckSessionTimeout();
}

// Renews the session only: the stamps of the title, Firebase, cloud save and lobby stay.
void AnalyticsEventManager::InitializeSessionContext() {
    sessionId_ = NewSessionId();
    appVersion_ = engine::Application::version();
    platform_ = engine::Application::platformName();
    lastActiveTime_ = Now();
}

void AnalyticsEventManager::CheckSessionTimeout() {
    // The limit is in minutes and the clock in seconds. Reaching the limit exactly already starts
    // a new session.
    if (Now() - lastActiveTime_ >= static_cast<double>(SessionTimeoutMinutes) * 60.0)
        InitializeSessionContext();
    // A return to the app can report both unpause and focus; with this fresh stamp the second
    // check keeps the session the first one chose.
    lastActiveTime_ = Now();
}

void AnalyticsEventManager::AddCommonParameters(Parameters& list) const {
    list.push_back(Text("session_id", sessionId_));
    list.push_back(Text("app_version", appVersion_));
    list.push_back(Text("platform", platform_));
}

void AnalyticsEventManager::LogEvent(const std::string& eventName, const Parameters& parameters) {
    GameInitializationManager* startUp = GameInitializationManager::Instance();
    engine::AnalyticsService* sdk =
        engine::Runtime::Current().Service<engine::OnlineServices>().analytics();
    // An event that comes too early is dropped with a warning, not kept for later, so callers must
    // wait for Firebase if the event matters.
    if (!startUp || !startUp->IsFirebaseInitialized() || !sdk) {
        engine::Log::Warning(LogPrefix, " Firebase not initialized, skipping event: ", eventName);
        return;
    }
    // The caller's list is const, so the common parameters go into a copy.
    Parameters list = parameters;
    AddCommonParameters(list);
    sdk->LogEvent(eventName, list);
    // The count includes the three common parameters: app_open, which has none of its own, logs 3.
    engine::Log::Info(LogPrefix, " Logged: ", eventName, " (", list.size(), " params)");
}

void AnalyticsEventManager::LogAppOpen() {
    LogEvent("app_open", {});
}

void AnalyticsEventManager::LogLoginAttempt(const std::string& method, bool isAuto) {
    LogEvent("login_attempt", {Text("method", method), Integer("is_auto", isAuto ? 1 : 0)});
}

void AnalyticsEventManager::LogLogin(const std::string& method, bool isNewUser,
                                     const std::string& uid) {
    LogEvent("login",
             {Text("method", method), Integer("is_new_user", isNewUser ? 1 : 0), Text("uid", uid)});
}

void AnalyticsEventManager::LogSessionInit(const std::string& uid, int64_t launchCountToday,
                                           int64_t launchCountTotal, const std::string& abBucket) {
    Parameters list{Text("uid", uid), Integer("launch_count_today", launchCountToday),
                    Integer("launch_count_total", launchCountTotal)};
    // An empty bucket is left out instead of being sent as empty text.
    if (!abBucket.empty()) list.push_back(Text("ab_bucket", abBucket));
    LogEvent("session_init", list);
}

void AnalyticsEventManager::LogLoginFailure(const std::string& method, bool isAuto,
                                            const std::string& errorReason,
                                            const std::string& errorDetail) {
    Parameters list{Text("method", method), Integer("is_auto", isAuto ? 1 : 0),
                    Text("error_reason", errorReason)};
    // The detail is optional and free text, so it is cut to the limit; the reason is sent whole.
    if (!errorDetail.empty())
        list.push_back(Text("error_detail", CutToCharacters(errorDetail, kErrorDetailLimit)));
    LogEvent("login_failure", list);
}

// Call this before GetTimeTitleToLobbySeconds, which needs the lobby stamp, and pass that result
// to LogLobbyEnter. The flag tells LogLobbyEnter to keep this stamp instead of taking a later one.
void AnalyticsEventManager::RecordLobbyEnterTime() {
    lobbyEnterTime_ = Now();
    lobbyStampFresh_ = true;
}

void AnalyticsEventManager::LogLobbyEnter(bool isTutorialCompleted,
                                          std::optional<double> timeTitleToLobbySec,
                                          std::optional<double> firebaseInitMs,
                                          std::optional<double> cloudsaveSyncMs) {
    if (!lobbyStampFresh_) lobbyEnterTime_ = Now();
    // A recorded stamp serves one event; the next lobby entry needs a new record or is stamped
    // here.
    lobbyStampFresh_ = false;
    Parameters list{Integer("is_tutorial_completed", isTutorialCompleted ? 1 : 0)};
    // A duration that was not measured is left out, so it cannot be mistaken for a measured 0.
    if (timeTitleToLobbySec)
        list.push_back(Floating("time_title_to_lobby_sec", *timeTitleToLobbySec));
    if (firebaseInitMs) list.push_back(Floating("firebase_init_ms", *firebaseInitMs));
    if (cloudsaveSyncMs) list.push_back(Floating("cloudsave_sync_ms", *cloudsaveSyncMs));
    LogEvent("lobby_enter", list);
}

void AnalyticsEventManager::LogShrineBlessingObtained(bool isObtained,
                                                      std::optional<std::string> blessingName,
                                                      std::optional<int> blessingId) {
    Parameters list{Integer("is_obtained", isObtained ? 1 : 0)};
    // An empty name counts as no name, while an id is sent whenever it is present, even 0.
    if (blessingName && !blessingName->empty())
        list.push_back(Text("blessing_name", *blessingName));
    if (blessingId) list.push_back(Integer("blessing_id", *blessingId));
    LogEvent("shrine_blessing_obtained", list);
}

// Each Record method overwrites its earlier stamp, so a duration is that of the latest records.
void AnalyticsEventManager::RecordTitleSceneTime() {
    titleSceneTime_ = Now();
}
void AnalyticsEventManager::RecordFirebaseInitStart() {
    firebaseInitStartTime_ = Now();
}
void AnalyticsEventManager::RecordFirebaseInitEnd() {
    firebaseInitEndTime_ = Now();
}
void AnalyticsEventManager::RecordCloudsaveSyncStart() {
    cloudsaveSyncStartTime_ = Now();
}
void AnalyticsEventManager::RecordCloudsaveSyncEnd() {
    cloudsaveSyncEndTime_ = Now();
}

std::optional<double> AnalyticsEventManager::GetTimeTitleToLobbySeconds() {
    if (!titleSceneTime_ || !lobbyEnterTime_) return std::nullopt;
    return *lobbyEnterTime_ - *titleSceneTime_;
}

std::optional<double> AnalyticsEventManager::GetFirebaseInitMilliseconds() {
    if (!firebaseInitStartTime_ || !firebaseInitEndTime_) return std::nullopt;
    // The clock counts seconds, the event milliseconds: 1.25 to 1.75 gives 500.
    return (*firebaseInitEndTime_ - *firebaseInitStartTime_) * 1000.0;
}

std::optional<double> AnalyticsEventManager::GetCloudsaveSyncMilliseconds() {
    // Without both stamps the result is empty, and LogLobbyEnter given that sends no
    // cloudsave_sync_ms.
    if (!cloudsaveSyncStartTime_ || !cloudsaveSyncEndTime_) return std::nullopt;
    return (*cloudsaveSyncEndTime_ - *cloudsaveSyncStartTime_) * 1000.0;
}

}  // namespace OutGame::Analytics
