/*
 * Holds the last sign-in and its record in memory and mirrors them to one JSON string in the
 * preferences. The constructor loads that string; SetAuth and UpsertAuthRecordAsync change the
 * members and then save them. AuthCache is the stored form: FromAuth folds a result and a record
 * into it, and ToAuthResult and ToAuthRecord unfold it again. The round trip loses what the cache
 * has no field for, such as the email. Without a configured application, loading and saving do
 * nothing and the members alone carry the state.
 */
#include "online/auth/player_data_service.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "engine/util/utc_time.h"

namespace OutGame::Auth {

namespace {

using Json = nlohmann::ordered_json;

// Strict about the shape but lenient about the fields: text that is not a JSON object gives
// nullopt and an error, while a missing key or a value that is not a string leaves its field
// empty. For example, {"provider":"Guest","userId":5} loads with provider "Guest" and an empty
// userId.
std::optional<PlayerDataService::AuthCache> ParseCache(const std::string& text,
                                                       std::string& error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // which the next line tests.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PlayerDataService::AuthCache cache;
    auto read = [&](const char* key, std::string& into) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) into = *it;
    };
    read("provider", cache.provider);
    read("debugId", cache.debugId);
    read("lastLoginUtc", cache.lastLoginUtc);
    read("userId", cache.userId);
    return cache;
}

engine::Preferences* Prefs() {
    return engine::Application::isConfigured() ? &engine::Application::preferences() : nullptr;
}

}  // namespace

std::map<std::string, std::string> PlayerDataService::AuthRecord::ToDictionary() const {
    std::map<std::string, std::string> out{{"provider", provider},
                                           {"firebase_uid", firebase_uid},
                                           {"provider_user_id", provider_user_id},
                                           {"email", email},
                                           {"cloud_player_id", cloud_player_id},
                                           {"last_login_utc", last_login_utc}};
    // The debug id is the one optional key; the others are present even when their values are
    // empty.
    if (!debug_id.empty()) out["debug_id"] = debug_id;
    return out;
}

std::optional<AuthResult> PlayerDataService::AuthCache::ToAuthResult() const {
    // The provider marks a usable cache. ToAuthRecord makes the same test, so an entry without a
    // provider yields neither a result nor a record.
    if (provider.empty()) return std::nullopt;
    AuthResult result;
    // An unknown provider name does not lose the sign-in; it loads as Guest.
    result.Provider = ParseProvider(provider).value_or(AuthProviderType::Guest);
    if (!debugId.empty()) result.DebugId = debugId;
    if (!userId.empty()) {
        result.ProviderUserId = userId;
        result.CloudPlayerId = userId;
    }
    return result;
}

std::optional<PlayerDataService::AuthRecord> PlayerDataService::AuthCache::ToAuthRecord() const {
    if (provider.empty()) return std::nullopt;
    AuthRecord record;
    record.provider = provider;
    // Records spell the provider in lower case, as UpsertAuthRecordAsync does, while the cache
    // holds the ProviderName form. The cast to unsigned char matters because tolower is undefined
    // for negative char values.
    for (char& c : record.provider)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    record.provider_user_id = userId;
    record.cloud_player_id = userId;
    record.debug_id = debugId;
    record.last_login_utc = lastLoginUtc;
    return record;
}

std::optional<PlayerDataService::AuthCache> PlayerDataService::AuthCache::FromAuth(
    const std::optional<AuthResult>& auth, const std::optional<AuthRecord>& record) {
    // Without a sign-in there is no cache, even if a record was passed, and SaveLocalCache then
    // deletes the key.
    if (!auth) return std::nullopt;
    AuthCache cache;
    cache.provider = std::string(ProviderName(auth->Provider));
    if (auth->Provider == AuthProviderType::Debug && auth->DebugId) cache.debugId = *auth->DebugId;
    if (record) cache.lastLoginUtc = record->last_login_utc;
    // The cloud id is used only when the provider id is unset. A provider id that is set but empty
    // is kept, since value_or tests presence and not content.
    cache.userId = auth->ProviderUserId.value_or(auth->CloudPlayerId);
    return cache;
}

PlayerDataService::PlayerDataService() {
    LoadLocalCache();
}

void PlayerDataService::SetAuth(std::optional<AuthResult> auth, std::optional<AuthRecord> record) {
    cachedAuth_ = std::move(auth);
    // Clearing the sign-in drops the record as well, even one passed in. A sign-in without a
    // record keeps the earlier record, whose login time is then saved again.
    if (!cachedAuth_)
        cachedRecord_.reset();
    else if (record)
        cachedRecord_ = std::move(record);
    SaveLocalCache();
}

void PlayerDataService::LoadLocalCache() {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    const std::string text = prefs->GetString(LocalCacheKey);
    if (text.empty()) return;
    std::string error;
    std::optional<AuthCache> cache = ParseCache(text, error);
    // Unreadable text stays in the store and the members keep their values; the next save replaces
    // it.
    if (!cache) {
        engine::Log::Warning("[PlayerDataService] Failed to parse local auth cache: ", error);
        return;
    }
    cachedAuth_ = cache->ToAuthResult();
    cachedRecord_ = cache->ToAuthRecord();
    if (!cachedAuth_ && !cachedRecord_) {
        prefs->DeleteKey(LocalCacheKey);
        engine::Application::SavePreferences();
    }
}

void PlayerDataService::SaveLocalCache() {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    std::optional<AuthCache> cache = AuthCache::FromAuth(cachedAuth_, cachedRecord_);
    if (!cache) {
        prefs->DeleteKey(LocalCacheKey);
    } else {
        // The ordered JSON type writes keys in the order they are inserted, so moving these lines
        // changes the stored text.
        Json json = Json::object();
        json["provider"] = cache->provider;
        json["debugId"] = cache->debugId;
        json["lastLoginUtc"] = cache->lastLoginUtc;
        json["userId"] = cache->userId;
        prefs->SetString(LocalCacheKey, json.dump());
    }
    // A failed write is only logged. The members keep the new state, and the next save writes them
    // again.
    if (!engine::Application::SavePreferences())
        engine::Log::Warning("[PlayerDataService] Failed to save local auth cache: ",
                             prefs->File().string(), " could not be written");
}

// Reads the store afresh instead of returning cachedRecord_, and changes no member.
std::optional<PlayerDataService::AuthRecord> PlayerDataService::LoadLocalAuthRecord() const {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return std::nullopt;
    const std::string text = prefs->GetString(LocalCacheKey);
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<AuthCache> cache = ParseCache(text, error);
    if (!cache) {
        engine::Log::Warning("[PlayerDataService] Failed to parse local auth record: ", error);
        return std::nullopt;
    }
    return cache->ToAuthRecord();
}

engine::Task<std::pair<PlayerDataService::AuthRecord, bool>>
PlayerDataService::UpsertAuthRecordAsync(const AuthResult& auth) {
    engine::TaskCompletion<std::pair<AuthRecord, bool>> done;
    const std::string userId = auth.ProviderUserId.value_or(auth.CloudPlayerId);
    // Must run before the save below, which would otherwise make this sign-in's own record look
    // like an earlier one.
    std::optional<AuthRecord> loaded = LoadLocalAuthRecord();
    // A missing store, an empty or unreadable entry and an entry without a provider all count as
    // new.
    const bool isNew = !loaded;
    // Starting from the loaded record keeps its debug_id unless this sign-in brings a non-empty
    // one.
    AuthRecord record = loaded.value_or(AuthRecord{});
    record.provider = ProviderNameLower(auth.Provider);
    record.firebase_uid.clear();
    record.provider_user_id = userId;
    record.cloud_player_id = auth.CloudPlayerId;
    record.email = auth.Email;
    if (auth.Provider == AuthProviderType::Debug && auth.DebugId && !auth.DebugId->empty())
        record.debug_id = *auth.DebugId;
    record.last_login_utc = engine::FormatUtcRoundTrip(
        engine::Runtime::Current().Service<engine::OnlineServices>().clock().UtcNow());
    cachedAuth_ = auth;
    cachedRecord_ = record;
    SaveLocalCache();
    engine::Log::Info("[PlayerDataService] TEST_BUILD: Auth record saved locally. UserId=", userId);
    // Queued after the members and the store are updated, so the caller resumes with both in
    // place.
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(
        done, std::make_pair(record, isNew));
    return done.task();
}

}  // namespace OutGame::Auth
