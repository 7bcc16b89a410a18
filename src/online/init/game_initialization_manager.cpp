/*
 * Runs the start-up chain for the outside services and records each outcome in a flag. Start
 * launches InitializeAllServicesRoutine, which awaits the cloud, Firebase, Facebook and ads steps
 * in that order, so a later step begins only when the one before has succeeded, failed or run out
 * of time. A step hands its service a callback that writes to shared heap state, then polls that
 * state once per frame. WaitForFirebaseInitialization lets other code wait on the Firebase flag
 * while the chain runs.
 */
#include "online/init/game_initialization_manager.h"

#include <cstdlib>
#include <memory>

#include "core/data/prefab_library.h"
#include "core/save/cloud_backend.h"
#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "online/ads/ads_manager.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/init/facebook_manager.h"

namespace {

engine::Ref<GameInitializationManager> instance;

// Gives the timeout message a readable state; the final return covers a value outside the
// enumerators.
std::string BackendStateName(engine::BackendState state) {
    switch (state) {
        case engine::BackendState::Uninitialized:
            return "Uninitialized";
        case engine::BackendState::Initializing:
            return "Initializing";
        case engine::BackendState::Initialized:
            return "Initialized";
    }
    return "Uninitialized";
}

}  // namespace

GameInitializationManager* GameInitializationManager::Instance() {
    return instance.get();
}

void GameInitializationManager::Awake() {
    // The first instance stays registered: a later one removes its own object and leaves before
    // touching the shared pointer or the environment.
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    // The analytics SDK's debug view stays off on this device.
    ::setenv("FIREBASE_ANALYTICS_DEBUG_MODE", "0", 1);
    ::setenv("FIREBASE_DEBUG_MODE", "0", 1);
    LogDebug("TEST_BUILD: Firebase Analytics DebugView disabled for production data separation.");
}

void GameInitializationManager::Start() {
    StartRoutine(InitializeAllServicesRoutine());
}

void GameInitializationManager::OnDestroy() {
    // A duplicate being destroyed must not unregister the surviving instance, hence the
    // comparison.
    if (instance.get() == this) instance.Reset();
}

void GameInitializationManager::LogDebug(const std::string& message) const {
    if (enableDebugLogs) engine::Log::Info(LogPrefix, " ", message);
}

// Unlike LogDebug, errors are written even when enableDebugLogs is off.
void GameInitializationManager::LogError(const std::string& message) const {
    engine::Log::Error(LogPrefix, " ", message);
}

void GameInitializationManager::UpdateStatus(InitializationStatus status) {
    // Stored before the event, so a handler that reads currentStatus() sees the same value it was
    // passed.
    currentStatus_ = status;
    OnStatusChanged.Invoke(status);
}

engine::Routine GameInitializationManager::InitializeAllServicesRoutine() {
    // Keeps a second call from running the steps in parallel while the first is suspended in a
    // wait. The guard covers a running chain only; a call after completion goes through the steps
    // again.
    if (isInitializing_) co_return;
    isInitializing_ = true;
    // A step that is switched off counts as done: its flag becomes true without any service call,
    // so the flag means "nothing left to wait for" and not that the service is running.
    if (enableCloudServicesInit)
        co_await InitializeCloudServicesRoutine();
    else
        isCloudServicesInitialized_ = true;
    if (enableFirebaseInit)
        co_await InitializeFirebaseRoutine();
    else
        isFirebaseInitialized_ = true;
    if (enableFacebookInit)
        co_await InitializeFacebookRoutine();
    else
        isFacebookInitialized_ = true;
    if (enableGoogleAdsInit)
        co_await InitializeGoogleAdsRoutine();
    else
        isGoogleAdsInitialized_ = true;
    // The flag and status are set before the events, so handlers find the chain complete.
    // isInitializing_ drops only after both events have returned.
    isInitializationComplete_ = true;
    currentStatus_ = InitializationStatus::Completed;
    OnStatusChanged.Invoke(InitializationStatus::Completed);
    OnInitializationComplete.Invoke();
    isInitializing_ = false;
}

engine::Routine GameInitializationManager::InitializeCloudServicesRoutine() {
    engine::Backend* backend = CloudBackend::Current();
    // A backend that is already up sets the flag without a status change, so listeners do not see
    // this step.
    if (backend && backend->State() == engine::BackendState::Initialized) {
        isCloudServicesInitialized_ = true;
        co_return;
    }
    UpdateStatus(InitializationStatus::InitializingCloudServices);
    if (!backend) {
        LogError("Cloud services failed to initialize: no backend in this run");
        co_return;
    }
    struct Marks {
        bool completed = false;
        std::string failure;
    };
    // Shared with the callback, which holds its own reference: an answer that comes after the time
    // limit still writes to live memory, although this routine has ended.
    auto marks = std::make_shared<Marks>();
    backend->InitializeAsync().OnComplete([marks](const engine::BackendResult<void>& result) {
        marks->completed = true;
        if (!result) marks->failure = result.error().message;
    });
    float elapsed = 0;
    // The test comes before the first wait, so an answer already given costs no frame. The limit
    // counts summed frame times and can be overrun by part of a frame.
    while (!marks->completed && elapsed < kCloudServicesLimitSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // A reported failure decides first; otherwise the backend's own state does, so a backend that
    // is up by the time limit counts even if its callback has not run.
    if (!marks->failure.empty()) {
        LogError("Cloud services failed to initialize: " + marks->failure);
    } else if (backend->State() == engine::BackendState::Initialized) {
        isCloudServicesInitialized_ = true;
    } else {
        LogError("Cloud services initialization timed out. State: " +
                 BackendStateName(backend->State()));
    }
}

engine::Routine GameInitializationManager::InitializeFirebaseRoutine() {
    UpdateStatus(InitializationStatus::InitializingFirebase);
    engine::Ref<OutGame::Analytics::AnalyticsEventManager> logger(
        OutGame::Analytics::AnalyticsEventManager::TryGetInstance());
    // The logger is optional. The start is recorded before the SDK is asked; the matching end is
    // recorded only on success.
    if (logger) logger->RecordFirebaseInitStart();

    struct Marks {
        bool completed = false;
        bool success = false;
        std::string failure;
    };
    auto marks = std::make_shared<Marks>();
    engine::AnalyticsService* sdk =
        engine::Runtime::Current().Service<engine::OnlineServices>().analytics();
    if (!sdk) {
        // Without an SDK the step is marked complete at once, so the loop below does not wait and
        // the failure is logged.
        marks->completed = true;
        marks->failure = "Unknown error";
    } else {
        sdk->CheckAndFixDependenciesAsync().OnComplete(
            [marks, sdk](const engine::DependencyCheck& check) {
                marks->completed = true;
                if (check.kind == engine::DependencyCheck::Kind::Faulted) {
                    marks->failure = check.error.empty() ? "Unknown error" : check.error;
                } else if (check.kind == engine::DependencyCheck::Kind::Cancelled) {
                    marks->failure = "Cancelled";
                } else if (check.status != engine::DependencyStatus::Available) {
                    marks->failure = "Dependency not available: " +
                                     std::string(engine::DependencyStatusName(check.status));
                } else {
                    // Collection is switched on only here, once the dependency check reports
                    // Available; the other outcomes just leave a failure text.
                    sdk->SetAnalyticsCollectionEnabled(true);
                    sdk->SetCrashCollectionEnabled(true);
                    sdk->SetCrashCustomKey("app_version", engine::Application::version());
                    // Never the hardware id: none until a sign-in gives the local id.
                    sdk->SetCrashUserId("");
                    marks->success = true;
                }
            });
    }
    // The short limit lets the chain move on almost at once. At 0.04 s a frame, elapsed reaches
    // 0.04, 0.08 and 0.12, so the 0.1 s limit ends the wait after three frames.
    const float limit =
        waitForFirebaseCompletion ? kFirebaseLimitSeconds : kFirebaseShortLimitSeconds;
    float elapsed = 0;
    while (!marks->completed && elapsed < limit) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (!marks->completed) {
        LogError("Firebase initialization timeout.");
    } else if (marks->success) {
        isFirebaseInitialized_ = true;
        if (logger) {
            logger->RecordFirebaseInitEnd();
            logger->LogAppOpen();
        }
    } else {
        LogError("Firebase initialization failed: " + marks->failure);
    }
}

engine::Routine GameInitializationManager::InitializeFacebookRoutine() {
    using OutGame::Facebook::FacebookManager;
    UpdateStatus(InitializationStatus::InitializingFacebook);
    if (!FacebookManager::Instance())
        engine::Runtime::Current()
            .CreateGameObject("FacebookManager")
            .AddComponent<FacebookManager>();
    // Read again through Instance(), since creating the object does not prove that the component
    // registered itself.
    engine::Ref<FacebookManager> wrapper(FacebookManager::Instance());
    if (!wrapper) {
        LogError("Failed to create FacebookManager instance.");
        co_return;
    }
    if (wrapper->IsInitialized()) {
        isFacebookInitialized_ = true;
        co_return;
    }
    struct Marks {
        bool completed = false;
        bool success = false;
        std::string failure;
    };
    // Both callbacks and the loop below write these marks; shared ownership keeps them alive for a
    // callback that outlasts the routine.
    auto marks = std::make_shared<Marks>();
    wrapper->Initialize(
        [marks] {
            marks->completed = true;
            marks->success = true;
        },
        [marks](const std::string& message) {
            marks->failure = message;
            marks->completed = true;
            marks->success = false;
        });
    float elapsed = 0;
    while (!marks->completed) {
        if (elapsed >= kFacebookLimitSeconds) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The wrapper's own flag ends the wait too, without the callback. It is read after each
        // frame and before the next limit test: if elapsed goes from 9.9 to 10.1 s in the frame
        // that brings success, the step still succeeds.
        if (wrapper && wrapper->IsInitialized()) {
            marks->completed = true;
            marks->success = true;
        }
    }
    if (!marks->completed) {
        LogError("Facebook initialization timeout.");
    } else if (marks->success) {
        isFacebookInitialized_ = true;
        LogDebug("Facebook SDK initialized successfully.");
    } else {
        LogError("Facebook initialization failed: " +
                 (marks->failure.empty() ? std::string("Unknown error") : marks->failure));
    }
}

// Success means that a manager existed or an object was made, not that an AdsManager registered;
// the caller checks Instance() afterwards. The named template must already be in the library, or
// the chain gets an error instead of a bare manager.
engine::Result<void> GameInitializationManager::EnsureAdsManager() {
    using OutGame::Ads::AdsManager;
    if (AdsManager::Instance()) return {};
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!adsManagerPrefab.empty()) {
        const engine::ObjectTemplate* prefab = PrefabLibrary::Current().Find(adsManagerPrefab);
        if (!prefab) return engine::Error("no template named '" + adsManagerPrefab + "'");
        runtime.Instantiate(*prefab, {0, 0, 0});
    } else {
        runtime.CreateGameObject("AdsManager").AddComponent<AdsManager>();
    }
    return {};
}

engine::Routine GameInitializationManager::InitializeGoogleAdsRoutine() {
    using OutGame::Ads::AdsManager;
    UpdateStatus(InitializationStatus::InitializingGoogleAds);
    if (auto ensured = EnsureAdsManager(); !ensured) {
        LogError("Failed to ensure AdsManager: " + ensured.error().message);
        co_return;
    }
    engine::Ref<AdsManager> ads(AdsManager::Instance());
    if (!ads) {
        LogError("AdsManager instance not found after creation.");
        co_return;
    }
    if (ads->IsInitialized()) {
        isGoogleAdsInitialized_ = true;
        co_return;
    }
    // On the heap because the SDK's callback may run after this routine has given up.
    auto completed = std::make_shared<bool>(false);
    ads->InitializeSdk([completed] { *completed = true; });
    float elapsed = 0;
    // Waits one frame before its first test, unlike the other steps. Success is looked at before
    // the callback mark and the 5 s limit, and a manager lost during the wait ends the loop by one
    // of the latter two.
    while (true) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        if (ads && ads->IsInitialized()) break;
        if (*completed || elapsed >= kGoogleAdsLimitSeconds) break;
    }
    if (!ads) {
        LogError("AdsManager instance became null during initialization.");
        co_return;
    }
    // The callback alone does not make the step succeed.
    isGoogleAdsInitialized_ = ads->IsInitialized();
    if (!isGoogleAdsInitialized_) LogError("Google Ads initialization timeout or failed.");
}

// Answers immediately when the step has succeeded or the timeout is zero or negative; otherwise a
// routine on this component completes the task later. A failed step looks like a pending one here,
// so the caller then gets false only after the full timeout.
engine::Task<bool> GameInitializationManager::WaitForFirebaseInitialization(float timeoutSeconds) {
    engine::TaskCompletion<bool> done;
    if (isFirebaseInitialized_) {
        done.Complete(true);
    } else if (timeoutSeconds <= 0) {
        done.Complete(false);
    } else {
        StartRoutine(WaitForFirebase(done, timeoutSeconds));
    }
    return done.task();
}

engine::Routine GameInitializationManager::WaitForFirebase(engine::TaskCompletion<bool> done,
                                                           float timeoutSeconds) {
    float waited = 0;
    // Time is counted in whole steps: a timeout of 0.25 s takes three waits, about 0.3 s.
    while (!isFirebaseInitialized_ && waited < timeoutSeconds) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        waited += 0.1f;
    }
    // Reads the flag once more, so a success during the last wait still answers true.
    done.Complete(isFirebaseInitialized_);
}
