#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "online/auth/auth_service.h"
#include "online/auth/player_data_service.h"

namespace OutGame::Auth {

struct AuthSuccessPayload {
    PlayerDataService::AuthRecord Record;
    bool IsNew = false;
    bool CloudApplied = false;
};

// Drives the start scene's sign-in: the automatic one at launch, the manual one from a login
// button, and sign-out. One sign-in at a time: a request while one runs, or after one
// succeeded, is refused with a log line, and the scene change starts once.
class AuthManager : public Singleton<AuthManager> {
  public:
#ifdef TESSERA_DEVELOPER_BUILD
    static constexpr bool kDebugProviderAllowed = true;
#else
    static constexpr bool kDebugProviderAllowed = false;
#endif
    static constexpr float kStartUpWaitSeconds = 10;
    static constexpr const char* kDebugRefusedMessage =
        "The Debug sign-in exists only in developer builds.";

    bool pullCloudAfterSignIn = true;
    std::string etagPrefsKey = "save_etag";
    float successVisualDelay = 0.8f;
    std::string gameSceneName = "1.Game";
    TransitionType loginTransitionType = TransitionType::Circle;
    float loginTransitionHold = 0.6f;
    bool loginTransitionFlip = true;

    TESSERA_FIELDS(pullCloudAfterSignIn, etagPrefsKey, successVisualDelay, gameSceneName,
                   loginTransitionHold, loginTransitionFlip)

    engine::Delegate<void(bool isAuto, const std::string& indicatorText)> OnSignInStarted;
    engine::Delegate<void(const AuthSuccessPayload&, bool isAuto)> OnSignInSucceeded;
    engine::Delegate<void(const std::string& message, bool isAuto)> OnSignInFailed;
    engine::Delegate<void(bool)> OnInteractableChanged;
    engine::Delegate<void(const std::string&)> OnStatusChanged;

    float SuccessVisualDelay() const {
        return successVisualDelay;
    }

    // Each answers true when it signed in; a refused request answers false at once.
    engine::Task<bool> TryAutoSignInAsync();
    engine::Task<bool> ManualSignInAsync(AuthProviderType provider,
                                         std::optional<std::string> debugId);
    void SignOut();
    void GoToGameSceneWithTransition();
    engine::Task<bool> EnsureCloudInitializedAsync();
    engine::Task<bool> EnsureInitializationCompleteAsync(float timeoutSeconds);

    bool signInRunning() const {
        return signInRunning_;
    }
    bool signedIn() const {
        return signedIn_;
    }
    bool sceneChangeStarted() const {
        return sceneChangeStarted_;
    }
    PlayerDataService* playerData() {
        return playerData_.get();
    }
    // Replaces the sign-in backend (tests).
    void SetAuthService(std::unique_ptr<IAuthService> service) {
        authService_ = std::move(service);
    }

    // "network_timeout", "network_error" or "unknown", from the failure's message.
    static std::string FailureReason(const std::string& message);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    bool Refuse(const char* what);
    engine::Routine WaitForStartUp(engine::TaskCompletion<bool> done, float timeoutSeconds);
    engine::Routine AutoSignIn(engine::TaskCompletion<bool> done);
    engine::Routine ManualSignIn(engine::TaskCompletion<bool> done, AuthProviderType provider,
                                 std::optional<std::string> debugId);
    // The finishing steps of a successful sign-in: record, session, save layer.
    engine::Routine Finish(AuthResult result, std::shared_ptr<AuthSuccessPayload> payload);
    void LogCloudPullSkipped() const;
    void CompleteSignIn(const AuthResult& result, const AuthSuccessPayload& payload,
                        const std::string& method, bool isAuto, const std::string& status);

    std::unique_ptr<IAuthService> authService_;
    std::unique_ptr<PlayerDataService> playerData_;
    bool signInRunning_ = false;
    bool signedIn_ = false;
    bool sceneChangeStarted_ = false;
};

}  // namespace OutGame::Auth
