/*
 * Checks how the sign-in cache in the preferences is read when the service is built, and how it is
 * written and cleared afterwards. Each stored text is put in place before a service is
 * constructed, because the constructor does the loading.
 */
#include "online/auth/player_data_service.h"

#include "tests/online/online_fixture.h"

namespace {

using namespace OutGame::Auth;

class PlayerDataServiceTest : public online_testing::OnlineFixture {
  protected:
    engine::Preferences& prefs() { return engine::Application::preferences(); }
};

TEST_F(PlayerDataServiceTest, StoredCachesLoadAsTheirKindSays) {
    struct Case {
        const char* stored;
        bool keyKept;
        std::optional<AuthProviderType> provider;
        std::optional<std::string> userId;
    };
    // An unknown provider loads as Guest and keeps the key, an empty one removes the key, and text
    // that is not JSON gives no sign-in but stays stored.
    const Case cases[] = {
        {R"({"provider":"Google","debugId":"","lastLoginUtc":"x","userId":"abc"})", true,
         AuthProviderType::Google, "abc"},
        // Written before the cache carried the user id.
        {R"({"provider":"Apple","debugId":"","lastLoginUtc":""})", true, AuthProviderType::Apple,
         std::nullopt},
        {R"({"provider":"Steam"})", true, AuthProviderType::Guest, std::nullopt},
        {R"({"provider":""})", false, std::nullopt, std::nullopt},
        {R"(not json)", true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().SetString(PlayerDataService::LocalCacheKey, c.stored);
        PlayerDataService service;
        EXPECT_EQ(prefs().HasKey(PlayerDataService::LocalCacheKey), c.keyKept);
        // Fatal on a mismatch, because the lines below dereference the cached value.
        ASSERT_EQ(service.CachedAuth().has_value(), c.provider.has_value());
        if (c.provider) {
            EXPECT_EQ(service.CachedAuth()->Provider, *c.provider);
            EXPECT_EQ(service.CachedAuth()->ProviderUserId, c.userId);
        }
    }
    EXPECT_TRUE(log.ContainsSubstring("[PlayerDataService] Failed to parse local auth cache: "));
}

TEST_F(PlayerDataServiceTest, TheCacheIsCompactJsonWithItsFieldsInOrder) {
    PlayerDataService service;
    AuthResult debug;
    debug.Provider = AuthProviderType::Debug;
    debug.DebugId = "dev-7";
    debug.ProviderUserId = "0123456789abcdef0123456789abcdef";
    engine::Task<std::pair<PlayerDataService::AuthRecord, bool>> upsert =
        service.UpsertAuthRecordAsync(debug);
    Frames(1);
    ASSERT_TRUE(upsert.IsDone());
    EXPECT_TRUE(upsert.Get().second);
    // The record spells the provider in lower case, while the cache further down keeps "Debug".
    EXPECT_EQ(upsert.Get().first.provider, "debug");
    // The time is taken when the call is made. Frames(1) has since moved the clock by 1/64 s, so a
    // later reading would end in .0156250Z.
    EXPECT_EQ(upsert.Get().first.last_login_utc, "2026-01-01T00:00:00.0000000Z");
    // Compared as a whole string, so a changed field order or an added space fails the test too.
    EXPECT_EQ(
        prefs().GetString(PlayerDataService::LocalCacheKey),
        R"({"provider":"Debug","debugId":"dev-7","lastLoginUtc":"2026-01-01T00:00:00.0000000Z",)"
        R"("userId":"0123456789abcdef0123456789abcdef"})");
    // Clearing the sign-in must remove both the stored key and the record in memory.
    service.SetAuth(std::nullopt, std::nullopt);
    EXPECT_FALSE(prefs().HasKey(PlayerDataService::LocalCacheKey));
    EXPECT_FALSE(service.CachedRecord().has_value());
}

}  // namespace
