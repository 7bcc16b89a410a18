/*
 * Checks CloudSaveInit in two layers: its static helpers for the key/value list form and for UTC
 * text run alone, and its save, load and demo operations run against a local backend. In the
 * second layer the fixture makes its backend the current one, Panel() supplies the component and
 * Await runs an operation to its end. Results are then read past the component, from the backend
 * through Stored and from the captured log through CloudSaveLines. Tests that call Store sign in
 * first, since SetUp does not.
 */
#include "core/save/dormant/cloud_save_init.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/save/cloud_backend.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "tests/engine/backend/local/local_backend_fixture.h"

namespace {

using engine::BackendErrorKind;
using engine::BackendOperation;
using engine::BackendResult;
using engine::Json;
using engine::LogLevel;
using Dict = CloudSaveInit::SerializableDict;
using KeyTexts = std::map<std::string, std::string>;

// regex_match must cover the whole text, so exactly seven fraction digits and a closing Z are
// required. Only the shape is checked: month 99 would pass.
const std::regex kIsoUtc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}Z)");

// ---- the dictionary form

TEST(CloudSaveInitSerializableDict, PairsByPositionUpToTheShorterList) {
    struct Case {
        const char* name;
        Dict dict;
        KeyTexts expected;
    };
    // Pairing stops where the shorter list ends, so with three keys and two values gold gets no
    // entry. A repeated key is overwritten by the later pair: gem ends as 3, not 1.
    const Case cases[] = {
        {"three keys, two values",
         {{"gem", "energy", "gold"}, {"250", "80"}},
         {{"gem", "250"}, {"energy", "80"}}},
        {"two keys, three values",
         {{"gem", "energy"}, {"250", "80", "7"}},
         {{"gem", "250"}, {"energy", "80"}}},
        {"a repeated key keeps its last value",
         {{"gem", "energy", "gem"}, {"1", "2", "3"}},
         {{"gem", "3"}, {"energy", "2"}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dict.ToDictionary(), c.expected);
    }
}

TEST(CloudSaveInitSerializableDict, ReadsItsJsonFormAndAnythingElseAsEmpty) {
    EXPECT_EQ(
        Dict::ReadOrEmpty(R"({"keys":["gem","energy"],"values":["250","80"]})").ToDictionary(),
        (KeyTexts{{"gem", "250"}, {"energy", "80"}}));
    // One bad part discards the whole text: the number 3 among the keys also loses the valid pair
    // of gem and 1. The last text is valid JSON, but a plain object without the two lists counts
    // as empty too, and the partial merge test further down builds on that.
    for (const char* text : {"", "not json", "[1,2]", R"({"keys":["gem",3],"values":["1","2"]})",
                             R"({"keys":"gem","values":["1"]})", R"({"gem":250,"energy":80})"}) {
        SCOPED_TRACE(text);
        Dict read = Dict::ReadOrEmpty(text);
        EXPECT_TRUE(read.keys.empty());
        EXPECT_TRUE(read.values.empty());
    }
}

// ---- time

TEST(CloudSaveInitTime, IsoUtcHasSevenFractionDigitsAndAppliesTheDayOffset) {
    using namespace std::chrono;
    // Nine fraction digits go in and seven come out, so 123456789 ns reads .1234567. The cast is
    // needed because the sum counts nanoseconds, which may be finer than the system clock's own
    // unit.
    const auto leapEve = time_point_cast<system_clock::duration>(sys_days{2024y / February / 28} +
                                                                 23h + 59min + 58s + 123456789ns);
    struct Case {
        system_clock::time_point now;
        int offsetDays;
        const char* expected;
    };
    // 2024 is a leap year, so one day after 28 February is the 29th and 30 days after is 29 March.
    // 28 February is the 59th day of the year, so an offset of -59 lands on 31 December 2023. The
    // time of day stays the same.
    const Case cases[] = {
        {leapEve, 0, "2024-02-28T23:59:58.1234567Z"},
        {leapEve, 1, "2024-02-29T23:59:58.1234567Z"},
        {leapEve, 30, "2024-03-29T23:59:58.1234567Z"},
        {leapEve, -59, "2023-12-31T23:59:58.1234567Z"},
        {system_clock::time_point{}, 0, "1970-01-01T00:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CloudSaveInit::IsoUtc(c.now, c.offsetDays), c.expected);
    }
    EXPECT_TRUE(std::regex_match(CloudSaveInit::NowIso(7), kIsoUtc));
}

// ---- against a local backend

class CloudSaveInitTest : public engine::testing::LocalBackendFixture {
  protected:
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::GameObject& panelObject = runtime.CreateGameObject("cloud save panel");

    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        // The component finds its backend through this global, so it has to be set before the
        // first operation runs.
        CloudBackend::Set(backend.get());
    }

    // A panel driven by the test alone, also in a developer build.
    CloudSaveInit& Panel() {
        // One component serves the whole test: a later call returns it as it stands and leaves
        // autoRunOnStart alone, so a value set by the test survives.
        if (auto* panel = panelObject.GetComponent<CloudSaveInit>()) return *panel;
        CloudSaveInit& panel = panelObject.AddComponent<CloudSaveInit>();
        panel.autoRunOnStart = false;
        return panel;
    }

    // Asks the backend directly, not the panel. Keys with no stored value are left out of the map.
    // A failed load also gives an empty map, but marks the test as failed.
    KeyTexts Stored(std::set<std::string> keys) {
        BackendResult<KeyTexts> loaded = Await(backend->LoadAsync(std::move(keys)));
        EXPECT_TRUE(loaded.ok()) << loaded.error().message;
        return loaded.ok() ? loaded.value() : KeyTexts();
    }
    void Store(KeyTexts values) {
        BackendResult<void> saved = Await(backend->SaveAsync(std::move(values)));
        ASSERT_TRUE(saved.ok()) << saved.error().message;
    }
    Json StoredJson(const std::string& key) {
        KeyTexts stored = Stored({key});
        return stored.count(key) ? Json::parse(stored[key]) : Json();
    }

    std::vector<std::string> CloudSaveLines() const {
        std::vector<std::string> lines;
        // With start position 0, rfind can match only at the very beginning, so this is a prefix
        // test and log lines from elsewhere are dropped.
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.message.rfind("[CloudSave]", 0) == 0) lines.push_back(entry.message);
        return lines;
    }
};

TEST_F(CloudSaveInitTest, DemoSmokeSignsInSavesAndLoadsTheThreeKeys) {
    BackendResult<void> done = Await(Panel().DemoSmokeAsync());
    ASSERT_TRUE(done.ok()) << done.error().message;

    const std::string id = backend->PlayerId();
    ASSERT_FALSE(id.empty());
    std::vector<std::string> lines = CloudSaveLines();
    // Six lines: the sign-in, the save, one for each of the three loaded keys in alphabetical
    // order, and the final state.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              "[CloudSave] Signed in anonymously / PlayerId=" + id + " / Profile=default");
    EXPECT_EQ(lines[1], "[CloudSave] Demo saved: testKey/testTime/profile");
    // The prefix ends with the opening quote of the JSON string, so substr leaves the time and its
    // closing quote; that is why the pattern below ends in a quote.
    const std::string timeLine = "[CloudSave] Demo loaded demoTimeUtc: \"";
    EXPECT_EQ(lines[2].rfind(timeLine, 0), 0u) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[2].substr(timeLine.size()),
                                 std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}Z")")))
        << lines[2];
    EXPECT_EQ(lines[3], R"([CloudSave] Demo loaded profile: {"level":1,"gold":100})");
    EXPECT_EQ(lines[4], R"([CloudSave] Demo loaded testKey: "testValue")");
    EXPECT_EQ(lines[5], "[CloudSave] PlayerId=" + id + ", IsSignedIn=true");

    KeyTexts stored = Stored({"testKey", "demoTimeUtc", "profile"});
    EXPECT_EQ(stored["testKey"], R"("testValue")");
    EXPECT_EQ(stored["profile"], R"({"level":1,"gold":100})");
    EXPECT_TRUE(std::regex_match(Json::parse(stored["demoTimeUtc"]).get<std::string>(), kIsoUtc));
}

TEST_F(CloudSaveInitTest, EnsureReadySignsInOnceAndOnlyWhenNeeded) {
    ASSERT_TRUE(Await(Panel().InitializeAndSignInAsync()).ok());
    // The second call finds the player already signed in; another sign-in would show up as a
    // second log line.
    ASSERT_TRUE(Await(Panel().EnsureReady()).ok());
    EXPECT_EQ(backend->State(), engine::BackendState::Initialized);
    EXPECT_TRUE(backend->IsSignedIn());
    EXPECT_EQ(CloudSaveLines(),
              std::vector<std::string>{"[CloudSave] Signed in anonymously / PlayerId=" +
                                       backend->PlayerId() + " / Profile=default"});
}

TEST_F(CloudSaveInitTest, BackendFailuresReachTheCaller) {
    struct Case {
        BackendOperation failing;
        BackendErrorKind kind;
        const char* lastLine;  // the last line logged before the failure, or null
    };
    // Initialize and SignIn fail before the panel has logged anything. For Save and Load the
    // fixture signs in beforehand, so the panel logs no sign-in line: a failed save leaves no line
    // at all, a failed load leaves the saved line as the last.
    const Case cases[] = {
        {BackendOperation::Initialize, BackendErrorKind::ServiceError, nullptr},
        {BackendOperation::SignIn, BackendErrorKind::NetworkError, nullptr},
        {BackendOperation::Save, BackendErrorKind::Timeout, nullptr},
        {BackendOperation::Load, BackendErrorKind::NetworkError,
         "[CloudSave] Demo saved: testKey/testTime/profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.failing)));
        // A fresh store each time, so every step runs.
        backend = MakeBackend();
        // The file goes after the old backend has been replaced and before the new one is first
        // used. The global still refers to the old object until it is set again on the next line.
        std::filesystem::remove(Options().databaseFile);
        CloudBackend::Set(backend.get());
        if (c.failing == BackendOperation::Save || c.failing == BackendOperation::Load)
            InitializeAndSignIn();
        log.Clear();
        // Armed after the fixture's sign-in, so that the failure meets the panel's own operation.
        backend->Faults().FailNext(c.failing, c.kind);

        BackendResult<void> done = Await(Panel().DemoSmokeAsync());
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.error().kind, c.kind) << done.error().message;
        std::vector<std::string> lines = CloudSaveLines();
        if (c.lastLine) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), c.lastLine);
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

TEST_F(CloudSaveInitTest, WithoutABackendOperationsFailAsNotInitialized) {
    CloudBackend::Set(nullptr);
    BackendResult<void> done = Await(Panel().DemoSmokeAsync());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().kind, BackendErrorKind::NotInitialized);
    EXPECT_EQ(Await(Panel().Save_Nested_ForceAsync()).error().kind,
              BackendErrorKind::NotInitialized);
}

TEST_F(CloudSaveInitTest, AnOperationStoppedOrRefusedStillAnswers) {
    CloudSaveInit& panel = Panel();
    engine::BackendTask<void> demo = panel.DemoSmokeAsync();
    // Deactivating the object ends the running routine. No frame runs between this call and the
    // check, so the answer has to come from the stop itself; without it, a caller awaiting the
    // task would wait forever.
    panelObject.SetActive(false);
    ASSERT_TRUE(demo.IsDone()) << "stopping the routine answers at once";
    EXPECT_EQ(demo.Get().error().kind, BackendErrorKind::ServiceError);
    EXPECT_EQ(demo.Get().error().message, "DemoSmokeAsync stopped before it finished");

    // The object is still inactive, so the operation cannot run and answers with an error instead
    // of leaving its task open.
    BackendResult<void> refused = Await(panel.EnsureReady());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, BackendErrorKind::ServiceError);
}

// ---- start

TEST_F(CloudSaveInitTest, WritesNothingAtStartUnlessAsked) {
#ifdef TESSERA_DEVELOPER_BUILD
    GTEST_SKIP() << "a developer build runs the demo at start";
#endif
    // Added directly, not through Panel(), which would set autoRunOnStart itself and hide the
    // default being checked.
    CloudSaveInit& panel = panelObject.AddComponent<CloudSaveInit>();
    EXPECT_FALSE(panel.autoRunOnStart);
    Frames(30);
    // Nothing even touched the backend.
    EXPECT_EQ(backend->State(), engine::BackendState::Uninitialized);
    EXPECT_TRUE(CloudSaveLines().empty());
    // Signing in comes last because it initializes the backend and would spoil the state check
    // above; reading the store needs it.
    InitializeAndSignIn();
    EXPECT_TRUE(Stored({"testKey", "demoTimeUtc", "profile"}).empty());
}

TEST_F(CloudSaveInitTest, AutoRunOnStartRunsTheDemo) {
    // Setting the flag after the component is added is early enough, because no frame has run yet
    // and the demo starts only once frames do.
    Panel().autoRunOnStart = true;
    Frames(30);
    EXPECT_EQ(Stored({"testKey", "demoTimeUtc", "profile"}).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CloudSave] Demo saved: testKey/testTime/profile"));
}

TEST_F(CloudSaveInitTest, AutoRunLogsWhyItFailed) {
    CloudBackend::Set(nullptr);
    Panel().autoRunOnStart = true;
    Frames(5);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[CloudSave] Auto demo failed: no backend is set (CloudBackend::Current() is null)"));
}

// ---- the sample writers

TEST_F(CloudSaveInitTest, PrimitivesMergeSetsTheThreeSamples) {
    InitializeAndSignIn();
    // Each sample starts with a different value, hello even with an array, so the result shows
    // that the write replaces old values whatever their type.
    Store({{"numberSample", "5"}, {"boolSample", "false"}, {"hello", "[1]"}});
    ASSERT_TRUE(Await(Panel().Save_Primitives_MergeAsync()).ok());
    EXPECT_EQ(Stored({"hello", "numberSample", "boolSample"}),
              (KeyTexts{{"hello", R"("world")"}, {"numberSample", "123"}, {"boolSample", "true"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[CloudSave] Save_Primitives_MergeAsync done (client-merged)"));
}

TEST_F(CloudSaveInitTest, NestedForceWritesProfileAndCurrencies) {
    InitializeAndSignIn();
    ASSERT_TRUE(Await(Panel().Save_Nested_ForceAsync()).ok());
    Json profile = StoredJson("profile");
    EXPECT_EQ(profile["level"], 10);
    EXPECT_EQ(profile["exp"], 23456);
    EXPECT_EQ(profile["gold"], 9999);
    EXPECT_TRUE(std::regex_match(profile["lastLoginAt"].get<std::string>(), kIsoUtc));
    EXPECT_EQ(Stored({"currencies"})["currencies"], R"({"gem":250,"energy":80})");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CloudSave] Save_Nested_ForceAsync done"));
}

TEST_F(CloudSaveInitTest, ArrayForceWritesTheTwoSampleMails) {
    InitializeAndSignIn();
    ASSERT_TRUE(Await(Panel().Save_Array_ForceAsync()).ok());
    Json mailbox = StoredJson("mailbox");
    ASSERT_TRUE(mailbox.is_array());
    ASSERT_EQ(mailbox.size(), 2u);
    EXPECT_EQ(mailbox[0]["id"], "mail_1001");
    EXPECT_EQ(mailbox[0]["title"], "사전예약 보상");
    EXPECT_EQ(mailbox[0]["rewards"], Json::parse(R"([{"type":"gold","amount":1000},
                                                     {"type":"gem","amount":50}])"));
    EXPECT_EQ(mailbox[1]["id"], "mail_1002");
    EXPECT_EQ(mailbox[1]["title"], "점검 보상");
    EXPECT_EQ(mailbox[1]["rewards"], Json::parse(R"([{"type":"energy","amount":20}])"));
    std::string expires1001 = mailbox[0]["expiresAt"], expires1002 = mailbox[1]["expiresAt"];
    EXPECT_TRUE(std::regex_match(expires1001, kIsoUtc));
    EXPECT_TRUE(std::regex_match(expires1002, kIsoUtc));
    // Both texts have the same width and run from year down to fraction, so comparing them as
    // strings compares the moments.
    EXPECT_GT(expires1001, expires1002) << "30 days out against 7";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CloudSave] Save_Array_ForceAsync done"));
}

TEST_F(CloudSaveInitTest, PartialMergeKeepsOnlyWhatReadsAsTheDictionaryForm) {
    struct Case {
        const char* name;
        KeyTexts before;  // nothing stored when empty
        std::string currencies;
        std::string profile;
    };
    // In the second case energy keeps its text form "80", while gem changes from the text "250" to
    // the number 300. In the third case the plain objects hold no keys and values lists, so energy
    // and gold are lost.
    const Case cases[] = {
        {"nothing stored", {}, R"({"gem":300})", R"({"level":11})"},
        {"the dictionary form",
         {{"currencies", R"({"keys":["gem","energy"],"values":["250","80"]})"},
          {"profile", R"({"keys":["level","name"],"values":["10","kim"]})"}},
         R"({"energy":"80","gem":300})",
         R"({"level":11,"name":"kim"})"},
        {"plain objects read as empty",
         {{"currencies", R"({"gem":250,"energy":80})"}, {"profile", R"({"level":10,"gold":9})"}},
         R"({"gem":300})",
         R"({"level":11})"},
    };
    InitializeAndSignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting first keeps one case's result from feeding the next. In the first round neither
        // key is there yet, and the delete has to succeed all the same.
        ASSERT_TRUE(Await(backend->DeleteAsync("currencies")).ok());
        ASSERT_TRUE(Await(backend->DeleteAsync("profile")).ok());
        if (!c.before.empty()) Store(c.before);
        log.Clear();

        ASSERT_TRUE(Await(Panel().Save_PartialMergeAsync()).ok());
        KeyTexts stored = Stored({"currencies", "profile"});
        EXPECT_EQ(stored["currencies"], c.currencies);
        EXPECT_EQ(stored["profile"], c.profile);
        EXPECT_TRUE(log.Contains(LogLevel::Info,
                                 "[CloudSave] Save_PartialMergeAsync done (client-merged)"));
    }
}

// ---- reading and deleting

TEST_F(CloudSaveInitTest, LoadSelectedKeysLogsWhatTheStoreHolds) {
    InitializeAndSignIn();
    Store({{"testKey", R"("testValue")"}, {"numberSample", "123"}});

    // An empty list is no error: the operation succeeds and leaves one warning.
    ASSERT_TRUE(Await(Panel().Load_SelectedKeysAsync({})).ok());
    EXPECT_EQ(CloudSaveLines(),
              std::vector<std::string>{"[CloudSave] Load_SelectedKeysAsync: no keys provided"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    log.Clear();
    // The missing key is passed over without a line or an error, and the others are logged in
    // alphabetical order, not in the order asked for.
    ASSERT_TRUE(Await(Panel().Load_SelectedKeysAsync({"testKey", "missing", "numberSample"})).ok());
    EXPECT_EQ(CloudSaveLines(),
              (std::vector<std::string>{"[CloudSave] Loaded numberSample: 123",
                                        R"([CloudSave] Loaded testKey: "testValue")"}));
}

TEST_F(CloudSaveInitTest, DeleteKeysWarnsAndDeletesNothing) {
    InitializeAndSignIn();
    Store({{"testKey", R"("testValue")"}});
    // The operation answers ok although the key stays, so the warning is the only sign that
    // nothing was deleted.
    ASSERT_TRUE(Await(Panel().DeleteKeysAsync({"testKey"})).ok());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring("cannot delete keys"));
    EXPECT_EQ(Stored({"testKey"}), (KeyTexts{{"testKey", R"("testValue")"}}));
}

}  // namespace
