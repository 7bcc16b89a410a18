/*
 * Signs a player in under an id from the local preferences, with the online services deciding only
 * whether an attempt goes through. SignInAsync, and TryRestoreSessionAsync when it has a cached
 * result, start a routine and return a task that the routine answers through its TaskCompletion.
 * Both routines store their result with SetCurrentAuth before completing, so code that resumes on
 * the task already finds it in currentAuthResult. SignOut empties that shared slot but leaves the
 * stored id, so the next sign-in yields the same user.
 */
#include "online/auth/auth_service.h"

#include "engine/core/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "engine/util/random_token.h"
#include "online/auth/auth_runtime_context.h"

namespace OutGame::Auth {

namespace {

// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialization. All AuthService objects and the static accessors share this one
// slot.
std::optional<AuthResult>& CurrentAuthSlot() {
    static std::optional<AuthResult> current;
    return current;
}

// Empty stands for both "no id stored" and "application not configured". Nothing is created here,
// which Restore depends on.
std::string StoredLocalUserId() {
    if (!engine::Application::isConfigured()) return {};
    return engine::Application::preferences().GetString(AuthService::LocalUserIdKey);
}

}  // namespace

AuthService::AuthService() {
    engine::Log::Info("[AuthService] TEST_BUILD: Using local authentication (no Firebase Auth)");
}

std::string AuthService::LocalUserId() {
    std::string id = StoredLocalUserId();
    if (id.empty()) {
        id = engine::RandomToken128();
        // Without a configured application the new id is returned but not kept, so two such calls
        // give two different ids.
        if (engine::Application::isConfigured()) {
            engine::Application::preferences().SetString(LocalUserIdKey, id);
            engine::Application::SavePreferences();
        }
    }
    return id;
}

void AuthService::SetCurrentAuth(std::optional<AuthResult> auth) {
    CurrentAuthSlot() = std::move(auth);
}

// Hands out a reference to the shared slot, so what it shows changes with the next SetCurrentAuth.
// Copy the result to keep it across a sign-out.
const std::optional<AuthResult>& AuthService::currentAuthResult() {
    return CurrentAuthSlot();
}

engine::Task<AuthAnswer> AuthService::SignInAsync(AuthProviderType providerType,
                                                  std::optional<std::string> debugId) {
    return SignInLocalAsync(providerType, std::move(debugId));
}

engine::Task<AuthAnswer> AuthService::SignInLocalAsync(AuthProviderType providerType,
                                                       std::optional<std::string> debugId) {
    engine::TaskCompletion<AuthAnswer> done;
    engine::Runtime::Current().StartRoutine(SignIn(done, providerType, std::move(debugId)));
    return done.task();
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait.
engine::Routine AuthService::SignIn(engine::TaskCompletion<AuthAnswer> done,
                                    AuthProviderType providerType,
                                    std::optional<std::string> debugId) {
    engine::SignInAnswer answer =
        co_await engine::Runtime::Current().Service<engine::OnlineServices>().signIn().SignInAsync(
            std::string(ProviderName(providerType)));
    // A cancel or a failure leaves the current result as it was, so an earlier sign-in stays in
    // force.
    if (answer.kind == engine::SignInAnswer::Kind::Cancelled) {
        done.Complete(AuthAnswer::Canceled(answer.message.empty() ? "Sign-in cancelled by the user"
                                                                  : answer.message));
        co_return;
    }
    if (answer.kind == engine::SignInAnswer::Kind::Failure) {
        done.Complete(
            AuthAnswer::Failed(answer.message.empty() ? "Unknown error" : answer.message));
        co_return;
    }
    // Reached only after an accepted attempt, so a cancelled first sign-in creates no local id.
    const std::string id = LocalUserId();
    AuthResult result;
    result.Provider = providerType;
    result.CloudPlayerId = id;
    result.ProviderUserId = id;
    result.DebugId = debugId;
    SetCurrentAuth(result);
    engine::Log::Info("[AuthService] TEST_BUILD: Local login successful. UserId=", id);
    done.Complete(AuthAnswer::Success(result));
}

engine::Task<AuthAnswer> AuthService::TryRestoreSessionAsync(std::optional<AuthResult> cachedAuth) {
    engine::Log::Info("[AuthService] TEST_BUILD: TryRestoreSessionAsync called (local mode)");
    engine::TaskCompletion<AuthAnswer> done;
    // This path completes the task before returning it, while the routine below answers a frame
    // later at the earliest.
    if (!cachedAuth) {
        engine::Log::Info("[AuthService] TEST_BUILD: cachedAuth is null, returning null");
        done.Complete(AuthAnswer::Success(std::nullopt));
        return done.task();
    }
    engine::Runtime::Current().StartRoutine(Restore(done, *cachedAuth));
    return done.task();
}

engine::Routine AuthService::Restore(engine::TaskCompletion<AuthAnswer> done, AuthResult cached) {
    co_await engine::NextFrame();
    // Reads the stored id instead of calling LocalUserId, which would make a missing one and then
    // compare the cache with an id that never signed in.
    const std::string id = StoredLocalUserId();
    if (id.empty()) {
        engine::Log::Info(
            "[AuthService] TEST_BUILD: No local user ID found, cannot restore session");
        done.Complete(AuthAnswer::Success(std::nullopt));
        co_return;
    }
    // An unset provider id counts as a mismatch too. A cached "a1" against a stored "b2" ends
    // here, with the current slot untouched.
    if (!cached.ProviderUserId || *cached.ProviderUserId != id) {
        engine::Log::Info("[AuthService] TEST_BUILD: User ID mismatch (cached: ",
                          cached.ProviderUserId.value_or(""), ", local: ", id,
                          "), cannot restore session");
        done.Complete(AuthAnswer::Success(std::nullopt));
        co_return;
    }
    // A complete result: the cache keeps only the provider and the id.
    cached.CloudPlayerId = id;
    SetCurrentAuth(cached);
    engine::Log::Info("[AuthService] TEST_BUILD: Session restored. UserId=", id);
    done.Complete(AuthAnswer::Success(cached));
}

void AuthService::SignOut() {
    SetCurrentAuth(std::nullopt);
    AuthRuntimeContext* context = nullptr;
    if (AuthRuntimeContext::TryGetExisting(context)) context->ClearSession();
    engine::Log::Info("[AuthService] TEST_BUILD: Local sign out completed");
}

// The arguments are ignored: the answer is true for every provider and comes through the
// main-thread queue.
engine::Task<bool> AuthService::EnsureCloudPlayerAsync(AuthProviderType, std::optional<std::string>,
                                                       std::optional<std::string>) {
    engine::TaskCompletion<bool> done;
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(done, true);
    return done.task();
}

}  // namespace OutGame::Auth
