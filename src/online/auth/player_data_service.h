#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/task.h"
#include "online/auth/auth_result.h"

namespace OutGame::Auth {

// The cached sign-in and the player's auth record, kept as JSON in the device preference
// store under "player_auth_cache".
class PlayerDataService {
  public:
    static constexpr const char* AuthDataKey = "player_auth";
    static constexpr const char* LocalCacheKey = "player_auth_cache";

    struct AuthRecord {
        std::string provider;
        std::string firebase_uid;
        std::string provider_user_id;
        std::string email;
        std::string cloud_player_id;
        std::string debug_id;
        std::string last_login_utc;

        std::map<std::string, std::string> ToDictionary() const;
    };

    // Written as compact JSON with the fields in this order. The user id joined the cache
    // later: a cache without it still loads, and a restore of it then finds no match.
    struct AuthCache {
        std::string provider;
        std::string debugId;
        std::string lastLoginUtc;
        std::string userId;

        std::optional<AuthResult> ToAuthResult() const;
        std::optional<AuthRecord> ToAuthRecord() const;
        static std::optional<AuthCache> FromAuth(const std::optional<AuthResult>& auth,
                                                 const std::optional<AuthRecord>& record);
    };

    PlayerDataService();

    const std::optional<AuthResult>& CachedAuth() const { return cachedAuth_; }
    const std::optional<AuthRecord>& CachedRecord() const { return cachedRecord_; }

    void SetAuth(std::optional<AuthResult> auth, std::optional<AuthRecord> record);
    // The record and whether it is new; answered in a later frame.
    engine::Task<std::pair<AuthRecord, bool>> UpsertAuthRecordAsync(const AuthResult& auth);

    void LoadLocalCache();
    void SaveLocalCache();
    std::optional<AuthRecord> LoadLocalAuthRecord() const;

  private:
    std::optional<AuthResult> cachedAuth_;
    std::optional<AuthRecord> cachedRecord_;
};

}  // namespace OutGame::Auth
