/*
 * Runs the automatic sign-in as one routine started from Start; a missing manager or a failed
 * attempt ends it before any scene change.
 */
#include "online/auth/sign_in_starter.h"

#include "engine/util/log.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/auth/auth_manager.h"

namespace OutGame::Auth {

void SignInStarter::Start() {
    if (auto* analytics = Analytics::AnalyticsEventManager::TryGetInstance())
        analytics->RecordTitleSceneTime();
    StartRoutine(Run());
}

engine::Routine SignInStarter::Run() {
    AuthManager* auth = AuthManager::Instance();
    if (!auth) co_return;
    bool signedIn = co_await auth->TryAutoSignInAsync();
    if (!signedIn) {
        engine::Log::Warning("[SignIn] The automatic sign-in failed; staying on the start scene.");
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(auth->SuccessVisualDelay());
    // Looked up again because the manager may have been destroyed during the wait, leaving auth
    // dangling.
    if (AuthManager* still = AuthManager::TryGetInstance()) still->GoToGameSceneWithTransition();
}

}  // namespace OutGame::Auth
