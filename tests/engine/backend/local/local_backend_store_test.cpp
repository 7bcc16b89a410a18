/*
 * Checks the key-value store of the local backend: overwriting, deleting, lasting across launches,
 * exact treatment of unusual keys, and refusal of bad writes. Values are JSON text, which is why
 * stored strings carry their own quotes. Results are read back through the backend's own load. The
 * store tests start signed in, while the refusal test starts from an uninitialized backend to walk
 * through each session state.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/engine/backend/local/local_backend_fixture.h"

namespace engine::testing {
namespace {

using Values = std::map<std::string, std::string>;

class LocalBackendStoreTest : public LocalBackendFixture {
  protected:
    void SetUp() override { InitializeAndSignIn(); }

    // A failed load is reported as a test failure, so an empty map without one means nothing was
    // found.
    Values Load(std::set<std::string> keys) {
        BackendResult<Values> loaded = Await(backend->LoadAsync(std::move(keys)));
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        return loaded.ok() ? loaded.value() : Values{};
    }
};

TEST_F(LocalBackendStoreTest, SaveLoadOverwriteAndDelete) {
    ASSERT_TRUE(Await(backend->SaveAsync({{"hello", "\"world\""},
                                          {"profile", R"({"level":1,"gold":100})"},
                                          {"count", "3"}}))
                    .ok());
    // A key that is not stored is left out of the answer; it is not an error.
    EXPECT_EQ(Load({"hello", "profile", "missing"}),
              (Values{{"hello", "\"world\""}, {"profile", R"({"level":1,"gold":100})"}}));

    ASSERT_TRUE(Await(backend->SaveAsync({{"count", "4"}})).ok());
    EXPECT_EQ(Load({"count", "hello"}), (Values{{"count", "4"}, {"hello", "\"world\""}}));

    ASSERT_TRUE(Await(backend->DeleteAsync("hello")).ok());
    // Deleting a key that does not exist succeeds too, so callers need not check first.
    ASSERT_TRUE(Await(backend->DeleteAsync("never stored")).ok());
    EXPECT_EQ(Load({"hello", "count"}), (Values{{"count", "4"}}));
    // An empty set of keys asks for nothing; it does not mean "load everything".
    EXPECT_TRUE(Load({}).empty());
}

TEST_F(LocalBackendStoreTest, ValuesSurviveARelaunch) {
    ASSERT_TRUE(Await(backend->SaveAsync({{"k", "[1,2,3]"}})).ok());
    // Assigning the new backend directly would build it while the old one still had the database
    // open.
    backend.reset();
    backend = MakeBackend();
    InitializeAndSignIn();
    EXPECT_EQ(Load({"k"}), (Values{{"k", "[1,2,3]"}}));
}

TEST_F(LocalBackendStoreTest, KeysAndValuesWithSqlMetacharactersAreStoredVerbatim) {
    // The explicit length of 10 keeps the zero byte inside one key (3 + 1 + 6 characters). Without
    // it the string would end at "nul".
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE kv; --",
        "Robert'); DELETE FROM players; --",
        "x' OR '1'='1",
        "100%_like\\escape",
        std::string("nul\0inside", 10),
        "?1 ?2 :name @at $dollar",
        "\xED\x95\x9C\xEA\xB8\x80 key",
    };
    Values written;
    // dump() makes each text a quoted and escaped JSON string; as bare text it would be rejected.
    for (const std::string& key : keys)
        written[key] = Json(key + " = '; DROP TABLE players; --").dump();
    ASSERT_TRUE(Await(backend->SaveAsync(written)).ok());
    ASSERT_TRUE(Await(backend->SaveAsync({{"plain", "true"}})).ok());

    std::set<std::string> all{std::begin(keys), std::end(keys)};
    EXPECT_EQ(Load(all), written);
    // Only the exact key matches: no pattern or prefix reading.
    EXPECT_TRUE(Load({"%", "_", "it", "nul"}).empty());

    // The tables are intact and the player still signs in as before.
    const std::string player = backend->PlayerId();
    EXPECT_EQ(Load({"plain"}), (Values{{"plain", "true"}}));
    backend.reset();
    backend = MakeBackend();
    InitializeAndSignIn();
    EXPECT_EQ(backend->PlayerId(), player);
    EXPECT_EQ(Load(all).size(), written.size());
}

TEST_F(LocalBackendStoreTest, ABadPairRejectsTheWholeWrite) {
    struct Case {
        const char* name;
        Values values;
    };
    // Each case puts a valid pair next to a bad one, so a write that stored pairs one by one would
    // leave "good" behind.
    const Case cases[] = {
        {"value that is not JSON", {{"good", "1"}, {"bad", "{not json"}}},
        {"bare text value", {{"good", "1"}, {"bad", "hello"}}},
        {"empty key", {{"good", "1"}, {"", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendResult<void> result = Await(backend->SaveAsync(c.values));
        EXPECT_TRUE(result.Failed(BackendErrorKind::Rejected));
        // Loading an empty key succeeds and finds nothing, whereas saving or deleting one is
        // rejected.
        EXPECT_TRUE(Load({"good", "bad", ""}).empty());
    }
    EXPECT_TRUE(Await(backend->DeleteAsync("")).Failed(BackendErrorKind::Rejected));
}

using LocalBackendRefusalTest = LocalBackendFixture;

TEST_F(LocalBackendRefusalTest, CallsThatNeedAPlayerFailUntilSignedIn) {
    // Expects the same refusal from each call that needs a player. No module is hosted here, yet
    // the module call gives the session error and not Rejected, so the session is checked before
    // the module name.
    auto expectAll = [&](BackendErrorKind kind) {
        EXPECT_TRUE(Await(backend->SaveAsync({{"k", "1"}})).Failed(kind));
        EXPECT_TRUE(Await(backend->LoadAsync({"k"})).Failed(kind));
        EXPECT_TRUE(Await(backend->DeleteAsync("k")).Failed(kind));
        EXPECT_TRUE(Await(backend->CallModuleFunctionAsync("save", "get_snapshot", Json::object()))
                        .Failed(kind));
    };
    // Refused on the caller's side: scripted faults stay for the calls that go out.
    backend->Faults().FailNext(BackendOperation::Save, BackendErrorKind::Timeout);
    expectAll(BackendErrorKind::NotInitialized);
    ASSERT_TRUE(Await(backend->InitializeAsync()).ok());
    expectAll(BackendErrorKind::NotSignedIn);
    // Two saves were refused by now and the scripted fault is still there: a refused call does not
    // use one up.
    EXPECT_EQ(backend->Faults().scriptedCount(BackendOperation::Save), 1u);

    ASSERT_TRUE(Await(backend->SignInAnonymouslyAsync()).ok());
    backend->SignOut();
    // After a sign-out the backend is still initialized, so the error is NotSignedIn again and not
    // NotInitialized.
    expectAll(BackendErrorKind::NotSignedIn);
}

}  // namespace
}  // namespace engine::testing
