#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OutGame::Auth {

enum class AuthProviderType { Guest = 0, Google = 1, Apple = 2, Debug = 3 };

// "Guest", "Google", "Apple", "Debug".
std::string_view ProviderName(AuthProviderType provider);
// The same in lower case: the auth record's provider and a manual sign-in's analytics method.
std::string ProviderNameLower(AuthProviderType provider);
// Exact value names only.
std::optional<AuthProviderType> ParseProvider(std::string_view name);

// The result of a sign-in.
struct AuthResult {
    AuthProviderType Provider = AuthProviderType::Guest;
    std::string FirebaseIdToken;
    std::string FirebaseRefreshToken;
    std::string CloudPlayerId;
    std::optional<std::string> DebugId;
    std::optional<std::string> ProviderUserId;
    std::string Email;
    bool IsFirebaseUserNew = false;
};

// How a sign-in ended: a result, a failure with its message, or the user's cancellation
// (its own kind, never reported as a failure).
struct AuthAnswer {
    enum class Kind { Success, Failed, Canceled };
    Kind kind = Kind::Success;
    std::optional<AuthResult> result;  // on success; none from a restore that found nothing
    std::string message;

    static AuthAnswer Success(std::optional<AuthResult> result) {
        return {Kind::Success, std::move(result), {}};
    }
    static AuthAnswer Failed(std::string message) { return {Kind::Failed, {}, std::move(message)}; }
    static AuthAnswer Canceled(std::string message) {
        return {Kind::Canceled, {}, std::move(message)};
    }
};

}  // namespace OutGame::Auth
