/*
 * Takes a sign-in request through a gate, a start-up wait, a provider call and a shared ending,
 * and reports the stages through delegates. The two public sign-in calls check Refuse, raise
 * signInRunning_ and start a routine that carries the completion; each exit of that routine lowers
 * the flag and completes the task. On success Finish stores the record and session first, then
 * CompleteSignIn tells listeners and analytics. signedIn_ keeps the gate shut until SignOut. The
 * scene change is a separate call with its own flag.
 */
#include "online/auth/auth_manager.h"

#include "core/save/cloud_session.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/auth/auth_runtime_context.h"
#include "online/init/game_initialization_manager.h"

namespace OutGame::Auth {

namespace {

using Analytics::AnalyticsEventManager;

// Analytics gets "unknown" when the provider gave no user id, while the crash reporter in Finish
// gets an empty string.
std::string UidOf(const AuthResult& result) {
    return result.ProviderUserId.value_or("unknown");
}

}  // namespace

// Timeout is tested first, so "Network timeout" gives "network_timeout" and not "network_error".
// Only the lower-case and capitalised spellings match; "TIMEOUT" alone gives "unknown".
std::string AuthManager::FailureReason(const std::string& message) {
    if (message.find("timeout") != std::string::npos ||
        message.find("Timeout") != std::string::npos)
        return "network_timeout";
    if (message.find("network") != std::string::npos ||
        message.find("Network") != std::string::npos)
        return "network_error";
    return "unknown";
}

void AuthManager::OnSingletonAwake() {
    // The sign-in routines use both services without a null check, so they must exist before the
    // first request.
    authService_ = std::make_unique<AuthService>();
    playerData_ = std::make_unique<PlayerDataService>();
    // The cloud layer signs the session's player in at the backend before it falls back to
    // the anonymous account.
    CloudSession::SetEnsurePlayer([]() -> engine::Task<bool> {
        // The hook captures nothing and reads the session at call time. TryGetExisting only looks,
        // so a cloud call made before any sign-in does not create the context object.
        AuthRuntimeContext* context = nullptr;
        if (!AuthRuntimeContext::TryGetExisting(context) || !context->CurrentAuth) return {};
        const AuthResult& auth = *context->CurrentAuth;
        return AuthService::EnsureCloudPlayerAsync(auth.Provider, auth.ProviderUserId,
                                                   auth.DebugId);
    });
}

void AuthManager::OnSingletonDestroy() {
    if (engine::Runtime::TryCurrent()) CloudSession::SetEnsurePlayer(nullptr);
}

// True means the caller must stop and answer false. Nothing is changed here: the caller raises
// signInRunning_ itself once it gets through.
bool AuthManager::Refuse(const char* what) {
    if (signInRunning_) {
        engine::Log::Warning("[AuthManager] ", what, " refused: another sign-in is still running.");
        return true;
    }
    if (signedIn_) {
        engine::Log::Warning("[AuthManager] ", what, " refused: already signed in.");
        return true;
    }
    return false;
}

// No cloud work happens here: the answer is always true and is handed to the main thread queue
// instead of being completed in this call.
engine::Task<bool> AuthManager::EnsureCloudInitializedAsync() {
    engine::TaskCompletion<bool> done;
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(done, true);
    return done.task();
}

// The answer is true even after a timeout, so it tells that waiting is over, not that start-up
// finished. Without a start-up manager there is nothing to wait for.
engine::Task<bool> AuthManager::EnsureInitializationCompleteAsync(float timeoutSeconds) {
    engine::TaskCompletion<bool> done;
    GameInitializationManager* startUp = GameInitializationManager::Instance();
    if (!startUp || startUp->IsInitializationComplete()) {
        done.Complete(true);
        return done.task();
    }
    StartRoutine(WaitForStartUp(done, timeoutSeconds));
    return done.task();
}

engine::Routine AuthManager::WaitForStartUp(engine::TaskCompletion<bool> done,
                                            float timeoutSeconds) {
    float waited = 0;
    while (true) {
        // Looked up again on each pass, because the manager may be gone after a suspension.
        GameInitializationManager* startUp = GameInitializationManager::Instance();
        if (!startUp || startUp->IsInitializationComplete()) break;
        // Repeated adding of 0.1f drifts by rounding; the margin keeps a sum just under the limit
        // from costing another wait. A limit of 10 takes about 100 waits, and a limit of zero
        // gives up on the first pass.
        if (waited >= timeoutSeconds - 1e-4f) {
            engine::Log::Warning("[AuthManager] Initialization timeout, proceeding anyway.");
            break;
        }
        // Unscaled time, the fixed step in headless runs: the wait is the same on every run.
        co_await engine::WaitForSecondsRealtime(0.1f);
        waited += 0.1f;
    }
    done.Complete(true);
}

// pullCloudAfterSignIn picks only the wording; neither branch pulls.
void AuthManager::LogCloudPullSkipped() const {
    if (pullCloudAfterSignIn)
        engine::Log::Info("[AuthManager] TEST_BUILD: Cloud pull after sign-in skipped.");
    else
        engine::Log::Info(
            "[AuthManager] Cloud pull after sign-in skipped (pullCloudAfterSignIn "
            "is off).");
}

// The end every successful sign-in shares, in the order its listeners expect.
void AuthManager::CompleteSignIn(const AuthResult& result, const AuthSuccessPayload& payload,
                                 const std::string& method, bool isAuto,
                                 const std::string& status) {
    // Both flags change before the delegates fire, so a listener that asks signedIn() sees the
    // finished state. The payload must already have been through Finish, since IsNew goes to
    // analytics.
    signedIn_ = true;
    signInRunning_ = false;
    OnStatusChanged.Invoke(status);
    OnSignInSucceeded.Invoke(payload, isAuto);
    if (auto* analytics = AnalyticsEventManager::TryGetInstance()) {
        analytics->LogLogin(method, payload.IsNew, UidOf(result));
        analytics->LogSessionInit(UidOf(result), 0, 0, "");
    }
}

// A routine hands back no value, so the outcome travels in the shared payload, which the caller
// reads after its co_await. The result is taken by value to stay valid while the routine is
// suspended.
engine::Routine AuthManager::Finish(AuthResult result,
                                    std::shared_ptr<AuthSuccessPayload> payload) {
    std::pair<PlayerDataService::AuthRecord, bool> upsert =
        co_await playerData_->UpsertAuthRecordAsync(result);
    const PlayerDataService::AuthRecord& record = upsert.first;
    const bool isNew = upsert.second;
    // The session is stored before any success listener runs, so listeners and the cloud hook can
    // read CurrentAuth.
    AuthRuntimeContext::Instance().SetSession(result, record);
    payload->Record = record;
    payload->IsNew = isNew;
    payload->CloudApplied = false;
    if (auto* sdk = engine::Runtime::Current().Service<engine::OnlineServices>().analytics())
        sdk->SetCrashUserId(result.ProviderUserId.value_or(""));
    // A save layer that is already initialised is left alone, so signing in again after a sign-out
    // does not load local data over the live state.
    if (auto* save = SaveLoadDataManager::TryGetInstance(); save && !save->IsInitialized())
        save->InitializeFromLocal();
}

engine::Task<bool> AuthManager::TryAutoSignInAsync() {
    engine::TaskCompletion<bool> done;
    if (Refuse("Automatic sign-in")) {
        done.Complete(false);
        return done.task();
    }
    // Raised before the routine starts, so a second request is refused during the start-up wait
    // too.
    signInRunning_ = true;
    StartRoutine(AutoSignIn(done));
    return done.task();
}

engine::Task<bool> AuthManager::ManualSignInAsync(AuthProviderType provider,
                                                  std::optional<std::string> debugId) {
    engine::TaskCompletion<bool> done;
    if (Refuse("Manual sign-in")) {
        done.Complete(false);
        return done.task();
    }
    signInRunning_ = true;
    StartRoutine(ManualSignIn(done, provider, std::move(debugId)));
    return done.task();
}

// A cached sign-in is restored, or replaced by a guest sign-in when the restore finds nothing;
// with no cached one the routine goes straight to the guest sign-in.
engine::Routine AuthManager::AutoSignIn(engine::TaskCompletion<bool> done) {
    co_await EnsureCloudInitializedAsync();
    co_await EnsureInitializationCompleteAsync(kStartUpWaitSeconds);
    AnalyticsEventManager* analytics = AnalyticsEventManager::TryGetInstance();

    std::optional<AuthResult> cached = playerData_->CachedAuth();
    if (cached && cached->Provider == AuthProviderType::Debug && !kDebugProviderAllowed) {
        engine::Log::Warning(
            "[AuthManager] The cached Debug sign-in is not used outside "
            "developer builds.");
        // Dropping the cached entry sends this launch down the guest path below.
        cached.reset();
    }

    if (cached) {
        engine::Log::Info(
            "[AuthManager] 자동 로그인 시도: Provider=", ProviderName(cached->Provider),
            ", DebugId=", cached->DebugId.value_or(""));
        OnInteractableChanged.Invoke(false);
        OnStatusChanged.Invoke("자동 로그인 준비 중...");
        OnSignInStarted.Invoke(true, "자동 로그인 중");
        if (analytics) analytics->LogLoginAttempt("auto", true);

        AuthAnswer answer = co_await authService_->TryRestoreSessionAsync(cached);
        // Success without a result means there was nothing to restore, which leads to a guest
        // sign-in. A failed restore is not retried this way and ends in the failure exit.
        if (answer.kind == AuthAnswer::Kind::Success && !answer.result) {
            engine::Log::Info(
                "[AuthManager] TEST_BUILD: Session restore failed, performing local login");
            answer = co_await authService_->SignInAsync(AuthProviderType::Guest, std::nullopt);
        }
        if (answer.kind != AuthAnswer::Kind::Success || !answer.result) {
            OnStatusChanged.Invoke("자동 로그인 실패");
            OnSignInFailed.Invoke(answer.message, true);
            // Fetched again because the pointer taken earlier may have gone stale during the
            // awaits.
            if ((analytics = AnalyticsEventManager::TryGetInstance()))
                analytics->LogLoginFailure("auto", true, FailureReason(answer.message),
                                           answer.message);
            // Lowered after the failure listeners, so a sign-in requested from inside
            // OnSignInFailed is still refused here. Input is enabled only afterwards, when a new
            // request can pass the gate.
            signInRunning_ = false;
            OnInteractableChanged.Invoke(true);
            done.Complete(false);
            co_return;
        }
        auto payload = std::make_shared<AuthSuccessPayload>();
        co_await Finish(*answer.result, payload);
        LogCloudPullSkipped();
        CompleteSignIn(*answer.result, *payload, "auto", true,
                       payload->IsNew ? "자동 가입 완료" : "자동 로그인 완료");
        done.Complete(true);
        co_return;
    }

    engine::Log::Info("[AuthManager] TEST_BUILD: No cached auth, performing local auto login");
    // Input is switched back on only by the failure exit; after a success this routine leaves it
    // off.
    OnInteractableChanged.Invoke(false);
    OnStatusChanged.Invoke("초기화 중...");
    OnSignInStarted.Invoke(true, "초기화 중");
    AuthAnswer answer = co_await authService_->SignInAsync(AuthProviderType::Guest, std::nullopt);
    if (answer.kind != AuthAnswer::Kind::Success || !answer.result) {
        engine::Log::Error("[AuthManager] TEST_BUILD: Local auto login failed: ", answer.message);
        OnStatusChanged.Invoke("초기화 실패");
        OnSignInFailed.Invoke(answer.message, true);
        signInRunning_ = false;
        OnInteractableChanged.Invoke(true);
        done.Complete(false);
        co_return;
    }
    auto payload = std::make_shared<AuthSuccessPayload>();
    co_await Finish(*answer.result, payload);
    CompleteSignIn(*answer.result, *payload, "auto", true, "준비 완료");
    done.Complete(true);
}

// The provider and debug id are taken by value, as the routine runs on after ManualSignInAsync has
// returned.
engine::Routine AuthManager::ManualSignIn(engine::TaskCompletion<bool> done,
                                          AuthProviderType provider,
                                          std::optional<std::string> debugId) {
    co_await EnsureCloudInitializedAsync();
    co_await EnsureInitializationCompleteAsync(kStartUpWaitSeconds);
    const std::string method = ProviderNameLower(provider);
    OnInteractableChanged.Invoke(false);
    OnStatusChanged.Invoke("Signing in (" + std::string(ProviderName(provider)) + ")...");
    OnSignInStarted.Invoke(false, "인증 중");
    if (auto* analytics = AnalyticsEventManager::TryGetInstance())
        analytics->LogLoginAttempt(method, false);

    // The refusal is the default answer, so a Debug request outside developer builds never reaches
    // the service and leaves through the failure exit. Its message names neither a timeout nor the
    // network, so the logged reason is "unknown".
    AuthAnswer answer = AuthAnswer::Failed(kDebugRefusedMessage);
    if (provider != AuthProviderType::Debug || kDebugProviderAllowed)
        answer = co_await authService_->SignInAsync(provider, debugId);
    // A cancellation must be caught before the general failure test, which would otherwise report
    // it to OnSignInFailed and analytics.
    if (answer.kind == AuthAnswer::Kind::Canceled) {
        signInRunning_ = false;
        OnStatusChanged.Invoke("Ready");
        OnInteractableChanged.Invoke(true);
        OnInteractableChanged.Invoke(true);
        done.Complete(false);
        co_return;
    }
    if (answer.kind != AuthAnswer::Kind::Success || !answer.result) {
        // Lowered before the listeners run, so one of them may start a new sign-in from
        // OnSignInFailed.
        signInRunning_ = false;
        OnStatusChanged.Invoke("로그인 실패");
        OnSignInFailed.Invoke(answer.message, false);
        if (auto* analytics = AnalyticsEventManager::TryGetInstance())
            analytics->LogLoginFailure(method, false, FailureReason(answer.message),
                                       answer.message);
        OnInteractableChanged.Invoke(true);
        done.Complete(false);
        co_return;
    }
    auto payload = std::make_shared<AuthSuccessPayload>();
    co_await Finish(*answer.result, payload);
    LogCloudPullSkipped();
    CompleteSignIn(*answer.result, *payload, method, false,
                   payload->IsNew ? "가입 성공!" : "로그인 성공!");
    done.Complete(true);
}

// Clears the service, the stored auth and the session before signedIn_ reopens the gate.
// Instance() creates the context if none exists yet, so the call also works without a session.
void AuthManager::SignOut() {
    if (authService_) authService_->SignOut();
    if (playerData_) playerData_->SetAuth(std::nullopt, std::nullopt);
    AuthRuntimeContext::Instance().ClearSession();
    signedIn_ = false;
    OnStatusChanged.Invoke("Logged out");
}

void AuthManager::GoToGameSceneWithTransition() {
    if (sceneChangeStarted_) {
        engine::Log::Warning("[AuthManager] The scene change has already started.");
        return;
    }
    // Unfinished start-up only earns a warning, since sign-in itself goes ahead once its wait runs
    // out.
    GameInitializationManager* startUp = GameInitializationManager::Instance();
    if (startUp && !startUp->IsInitializationComplete())
        engine::Log::Warning(
            "[AuthManager] Initialization not complete, but proceeding with scene transition.");
    // This class never lowers the flag, not even in SignOut, so one instance starts at most one
    // scene change.
    sceneChangeStarted_ = true;
    const std::string scene = gameSceneName;
    if (auto* transitions = Neighbour<ITransitionCanvasManager>()) {
        // The game scene comes up covered and its bootstrap lifts the wipe once the world
        // stands, so the player never sees it being built.
        transitions->TransitionToScene(loginTransitionType, scene, loginTransitionHold,
                                       loginTransitionFlip, nullptr, nullptr, true);
    } else {
        // Without a transition manager the scene loads directly, with no cover.
        engine::Runtime::Current().LoadScene(scene);
    }
}

}  // namespace OutGame::Auth
