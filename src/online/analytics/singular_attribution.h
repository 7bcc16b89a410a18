#pragma once

#include <map>
#include <string>
#include <variant>

namespace OutGame::MMP {

// The attribution SDK's wrapper. The SDK is not driven in this build: configuring and
// starting it do nothing and its ids are empty.
class SingularAttributionManager {
  public:
    static constexpr const char* LogPrefix = "[SingularAttribution]";
    static inline bool configurationApplied = false;
    static inline bool suppressWarnings = false;
    static inline const void* singularInstance = nullptr;

    static void Configure(const void* instance, bool enableLogging, int minimumLogLevel,
                          float attAuthorizationTimeoutSeconds, bool muteWarnings);
    static bool Initialize(bool force);
    static bool IsInitialized() { return false; }
    static std::string GetDeviceId() { return {}; }
    static std::string GetAdvertisingId() { return {}; }
    static void UpdatePushToken(const std::string& token);
    static bool EnsureInstance() { return singularInstance != nullptr; }
    static void LogDebug(const std::string& message);
    static void LogError(const std::string& message);
};

// The attribution events: each builds its attributes and hands them to Send, which sends
// nothing in this build.
class SingularEventManager {
  public:
    using Value = std::variant<std::string, int64_t, double>;
    using Attributes = std::map<std::string, Value>;

    static void Login(bool success, const std::string& registrationMethod);
    static void CompleteRegistration(const std::string& registrationMethod);
    static void TutorialComplete(bool success, const std::string& tutorialId);
    static void LevelAchieved(int level);
    static void AchievementUnlocked(const std::string& achievementId);
    static void SpentCredits(const std::string& currency, double amount, const std::string& item);
    static void Purchase(const std::string& transactionId, double price, int quantity);
    static void StartTrial(const std::string& subscriptionId);
    static void Subscribe(const std::string& subscriptionId);
    static void Rate(bool success, double rating);
    static void Share(const std::string& contentId, const std::string& contentType,
                      const std::string& content);
    static void Invite(const Attributes& attributes);
    static void Update(const std::string& newVersion);

    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static void Send(const std::string& eventName, const Attributes& attributes);
    static void SendCustom(const std::string& eventName, const Attributes& attributes);

    // The last event handed to Send, for tests.
    static inline std::string lastEventName;
    static inline Attributes lastAttributes;
};

}  // namespace OutGame::MMP
