/*
 * Maps providers to their names and back; parsing compares against ProviderName, so both
 * directions share one table.
 */
#include "online/auth/auth_result.h"

#include <cctype>

namespace OutGame::Auth {

std::string_view ProviderName(AuthProviderType provider) {
    switch (provider) {
        case AuthProviderType::Guest:
            return "Guest";
        case AuthProviderType::Google:
            return "Google";
        case AuthProviderType::Apple:
            return "Apple";
        case AuthProviderType::Debug:
            return "Debug";
    }
    // Reached only by a value outside the enum, which is then named as a guest.
    return "Guest";
}

std::string ProviderNameLower(AuthProviderType provider) {
    std::string name(ProviderName(provider));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Case matters: "Google" parses, while "google" from ProviderNameLower gives nullopt.
std::optional<AuthProviderType> ParseProvider(std::string_view name) {
    for (AuthProviderType provider : {AuthProviderType::Guest, AuthProviderType::Google,
                                      AuthProviderType::Apple, AuthProviderType::Debug})
        if (ProviderName(provider) == name) return provider;
    return std::nullopt;
}

}  // namespace OutGame::Auth
