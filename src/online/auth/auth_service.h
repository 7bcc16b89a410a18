#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "online/auth/auth_result.h"

namespace OutGame::Auth {

class IAuthService {
  public:
    virtual ~IAuthService() = default;
    virtual engine::Task<AuthAnswer> SignInAsync(AuthProviderType providerType,
                                                 std::optional<std::string> debugId) = 0;
    // A success without a result when the cached sign-in cannot be restored.
    virtual engine::Task<AuthAnswer> TryRestoreSessionAsync(
        std::optional<AuthResult> cachedAuth) = 0;
    virtual void SignOut() = 0;
};

// Local sign-in: the provider (a stand-in) decides whether the sign-in goes through, and
// every provider yields the data folder's one local id, a random 32-hex-digit id made once
// and kept under "local_user_id". The device's hardware id is never read.
class AuthService final : public IAuthService {
  public:
    static constexpr const char* LocalUserIdKey = "local_user_id";

    AuthService();

    engine::Task<AuthAnswer> SignInAsync(AuthProviderType providerType,
                                         std::optional<std::string> debugId) override;
    engine::Task<AuthAnswer> SignInLocalAsync(AuthProviderType providerType,
                                              std::optional<std::string> debugId);
    engine::Task<AuthAnswer> TryRestoreSessionAsync(std::optional<AuthResult> cachedAuth) override;
    void SignOut() override;

    static void SetCurrentAuth(std::optional<AuthResult> auth);
    static const std::optional<AuthResult>& currentAuthResult();
    // Gives up control once: no backend player is made by a provider sign-in here.
    static engine::Task<bool> EnsureCloudPlayerAsync(AuthProviderType provider,
                                                     std::optional<std::string> providerUserId,
                                                     std::optional<std::string> debugId);

    // The stored local id, made now when there is none.
    static std::string LocalUserId();

  private:
    static engine::Routine SignIn(engine::TaskCompletion<AuthAnswer> done,
                                  AuthProviderType providerType,
                                  std::optional<std::string> debugId);
    static engine::Routine Restore(engine::TaskCompletion<AuthAnswer> done, AuthResult cached);
};

}  // namespace OutGame::Auth
