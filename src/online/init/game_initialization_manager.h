#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

// Starts the outside services one after another when the app launches: the backend, the
// analytics and crash-reporting SDK, the social platform's SDK and the ads SDK. A step that
// fails or runs out of time only leaves its flag false; the chain always completes. Every
// wait is a frame-by-frame poll on the main thread.
class GameInitializationManager : public engine::Component {
  public:
    static constexpr const char* LogPrefix = "[GameInit]";
    static constexpr float kCloudServicesLimitSeconds = 10;
    static constexpr float kFirebaseLimitSeconds = 15;
    static constexpr float kFirebaseShortLimitSeconds = 0.1f;
    static constexpr float kFacebookLimitSeconds = 10;
    static constexpr float kGoogleAdsLimitSeconds = 5;

    enum class InitializationStatus {
        NotStarted = 0,
        InitializingCloudServices = 1,
        InitializingFirebase = 2,
        InitializingFacebook = 3,
        InitializingGoogleAds = 4,
        Completed = 5,
        Failed = 6,
    };

    static GameInitializationManager* Instance();

    bool enableFirebaseInit = true;
    bool waitForFirebaseCompletion = true;
    bool enableFacebookInit = true;
    bool enableGoogleAdsInit = true;
    // The template instantiated when no ads manager exists (by name in the template library).
    std::string adsManagerPrefab;
    bool enableCloudServicesInit = false;
    bool enableDebugLogs = true;

    bool IsFirebaseInitialized() const { return isFirebaseInitialized_; }
    bool IsFacebookInitialized() const { return isFacebookInitialized_; }
    bool IsGoogleAdsInitialized() const { return isGoogleAdsInitialized_; }
    bool IsCloudServicesInitialized() const { return isCloudServicesInitialized_; }
    bool IsInitializationComplete() const { return isInitializationComplete_; }
    InitializationStatus currentStatus() const { return currentStatus_; }

    TESSERA_FIELDS(enableFirebaseInit, waitForFirebaseCompletion, enableFacebookInit,
                   enableGoogleAdsInit, adsManagerPrefab, enableCloudServicesInit, enableDebugLogs)

    engine::Delegate<void()> OnInitializationComplete;
    engine::Delegate<void(InitializationStatus)> OnStatusChanged;

    engine::Routine InitializeAllServicesRoutine();
    engine::Routine InitializeCloudServicesRoutine();
    engine::Routine InitializeFirebaseRoutine();
    engine::Routine InitializeFacebookRoutine();
    engine::Routine InitializeGoogleAdsRoutine();

    void UpdateStatus(InitializationStatus status);
    // Finds or makes the ads manager: from `adsManagerPrefab` when set, else a bare one. An
    // error when the template is missing.
    engine::Result<void> EnsureAdsManager();
    // Waits frame by frame, in steps of 0.1 s of unscaled time, for the analytics step; the
    // answer is whether it succeeded. The main thread never sleeps.
    engine::Task<bool> WaitForFirebaseInitialization(float timeoutSeconds);

    void LogDebug(const std::string& message) const;
    void LogError(const std::string& message) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine WaitForFirebase(engine::TaskCompletion<bool> done, float timeoutSeconds);

    bool isFirebaseInitialized_ = false;
    bool isFacebookInitialized_ = false;
    bool isGoogleAdsInitialized_ = false;
    bool isCloudServicesInitialized_ = false;
    bool isInitializationComplete_ = false;
    InitializationStatus currentStatus_ = InitializationStatus::NotStarted;
    bool isInitializing_ = false;
};
