/*
 * Checks the save module's compare-and-swap of a player's snapshot through module calls and the
 * backend's plain key storage, and the summary function by itself. A put carries a document and
 * the tag its caller last saw. If that matches the stored tag, the document and its summary are
 * written and a new tag is returned; otherwise the answer holds ok false and the current tag. The
 * tests hand tags from one put to the next and read both keys directly to see what was kept.
 */
#include "server/save_module.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "server/game_server.h"
#include "tests/engine/backend/local/local_backend_fixture.h"

namespace server {
namespace {

using engine::BackendErrorKind;
using engine::BackendOperation;
using engine::BackendResult;
using engine::BackendTask;
using engine::Json;
using Values = std::map<std::string, std::string>;

const std::string kFull(kFullSaveKey);
const std::string kMeta(kMetaSaveKey);

// A compact document with the fields the summary reads.
std::string Document(int runCount, bool runInProgress = true) {
    // Tests vary runCount to tell documents apart: finding Document(2) and not Document(9) in the
    // store shows which put took effect.
    Json document = {{"version", 1},
                     {"progress", {{"currentChapter", 11}}},
                     {"meta",
                      {{"tutorialDone", true},
                       {"runCount", runCount},
                       {"deathCount", 2},
                       {"runInProgress", runInProgress}}}};
    return document.dump();
}

Json PutArgs(const std::string& json, const std::string& updatedAt, const Json& etag) {
    Json args = {{"json", json}, {"metaUpdatedAtUtc", updatedAt}};
    // A null tag leaves the key out of the arguments altogether, while an empty text would be sent
    // as it is.
    if (!etag.is_null()) args["etag"] = etag;
    return args;
}

class SaveModuleTest : public engine::testing::LocalBackendFixture {
  protected:
    void SetUp() override {
        InstallGameServer(*backend);
        InitializeAndSignIn();
    }

    // A put refused for its tag is still a successful call, with ok false inside the answer. Only
    // an error of the call itself fails the expectation here, and then the result is a null Json.
    Json Call(std::string_view function, Json args) {
        BackendResult<Json> answer = Await(backend->CallModuleFunctionAsync(
            std::string(kSaveModuleName), std::string(function), std::move(args)));
        EXPECT_TRUE(answer.ok()) << answer.error().message;
        return answer.ok() ? answer.value() : Json();
    }
    Json Put(const std::string& json, const Json& etag,
             const std::string& updatedAt = "2024-05-01T12:00:00.0000000Z") {
        return Call(kPutSnapshot, PutArgs(json, updatedAt, etag));
    }
    Json Get() { return Call(kGetSnapshot, Json::object()); }
    // A key that is not stored is absent from the map, so empty() tells a test that neither key
    // was written.
    Values Stored() {
        BackendResult<Values> loaded = Await(backend->LoadAsync({kFull, kMeta}));
        return loaded.ok() ? loaded.value() : Values{};
    }
};

TEST_F(SaveModuleTest, FirstPutWithoutATagIsAcceptedAndWritesBothKeys) {
    const std::string document = Document(5);
    Json answer = Put(document, nullptr, "2024-05-01T12:00:00.0000000Z");
    EXPECT_EQ(answer["ok"], true);
    const std::string tag = answer["etag"].get<std::string>();
    EXPECT_EQ(tag.size(), 32u);
    EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos);

    Values stored = Stored();
    EXPECT_EQ(stored[kFull], document);  // verbatim: the full key's text is the document
    // Compared as text, so the order of the keys counts too. Document(5) supplies the run count 5,
    // the death count 2 and version 1; its progress part does not enter the summary.
    EXPECT_EQ(stored[kMeta],
              R"({"updatedAtUtc":"2024-05-01T12:00:00.0000000Z","runInProgress":true,)"
              R"("runCount":5,"deathCount":2,"version":1})");

    Json snapshot = Get();
    EXPECT_EQ(snapshot, (Json{{"json", document},
                              {"etag", tag},
                              {"updatedAtUtc", "2024-05-01T12:00:00.0000000Z"}}));
}

TEST_F(SaveModuleTest, TagsAreCompareAndSwap) {
    const std::string tag1 = Put(Document(1), nullptr)["etag"];

    // A put sent without a tag, or with one never handed out, finds tag1 stored.
    Json noTag = Put(Document(9), nullptr);
    // The refusal hands back the stored tag, so a caller learns what it has to match.
    EXPECT_EQ(noTag, (Json{{"ok", false}, {"etag", tag1}}));
    Json forged = Put(Document(9), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(forged, (Json{{"ok", false}, {"etag", tag1}}));

    // Presenting tag1 while it is current succeeds and replaces it with tag2, so each tag is good
    // for one accepted put.
    Json second = Put(Document(2), tag1);
    EXPECT_EQ(second["ok"], true);
    const std::string tag2 = second["etag"];
    EXPECT_NE(tag2, tag1);

    // The first tag is stale now: refused, told the current one, nothing changes.
    Json stale = Put(Document(9), tag1);
    EXPECT_EQ(stale, (Json{{"ok", false}, {"etag", tag2}}));
    EXPECT_EQ(Stored()[kFull], Document(2));
    EXPECT_EQ(Get()["etag"], tag2);
}

TEST_F(SaveModuleTest, NothingStoredAcceptsOnlyAPutWithoutATag) {
    // An empty store is answered with empty texts, not with an error or nulls.
    EXPECT_EQ(Get(), (Json{{"json", ""}, {"etag", ""}, {"updatedAtUtc", ""}}));
    // A tag cannot match when none is stored, so the put is refused and told that the current tag
    // is empty.
    EXPECT_EQ(Put(Document(1), "remembered"), (Json{{"ok", false}, {"etag", ""}}));
    EXPECT_TRUE(Stored().empty());
    // Absent, null and empty all mean no tag.
    EXPECT_EQ(Call(kPutSnapshot, {{"json", Document(1)}, {"etag", ""}})["ok"], true);
}

TEST_F(SaveModuleTest, ADirectWriteOfTheFullKeyClearsTheTag) {
    const std::string tag = Put(Document(1), nullptr)["etag"];

    // The summary alone is not the document: the tag stays.
    ASSERT_TRUE(Await(backend->SaveAsync({{kMeta, "{}"}})).ok());
    EXPECT_EQ(Get()["etag"], tag);

    // Writing the full key past the module changes the document without a put. The old tag no
    // longer describes it and has to go, or a client holding that tag could overwrite the new
    // document unseen.
    ASSERT_TRUE(Await(backend->SaveAsync({{kFull, Document(7)}, {kMeta, "{}"}})).ok());
    EXPECT_EQ(Get()["json"], Document(7));
    EXPECT_EQ(Get()["etag"], "");
    // With the tag gone the old one is refused and a put without one is accepted.
    EXPECT_EQ(Put(Document(8), tag), (Json{{"ok", false}, {"etag", ""}}));
    EXPECT_EQ(Put(Document(8), nullptr)["ok"], true);

    // The put just above stored a fresh tag. Deleting the document has to clear it, or the next
    // put without a tag would be refused.
    ASSERT_TRUE(Await(backend->DeleteAsync(kFull)).ok());
    EXPECT_EQ(Get()["etag"], "");
    EXPECT_EQ(Put(Document(9), nullptr)["ok"], true);
}

TEST_F(SaveModuleTest, OfOverlappingPutsWithTheSameTagOnlyTheFirstToArriveWins) {
    const std::string tag = Put(Document(1), nullptr)["etag"];
    // The fault holds back the next function call, so it must be set before the slow put is sent.
    // That put starts first but reaches the module only after ReleaseAll, when the fast one has
    // finished.
    backend->Faults().HangNext(BackendOperation::CallFunction);
    BackendTask<Json> slow =
        backend->CallModuleFunctionAsync(std::string(kSaveModuleName), std::string(kPutSnapshot),
                                         PutArgs(Document(2), "2024-05-01T12:00:00.0000000Z", tag));
    Json fast = Put(Document(3), tag);
    ASSERT_EQ(fast["ok"], true);

    backend->Faults().ReleaseAll();
    BackendResult<Json> late = Await(slow);
    ASSERT_TRUE(late.ok());
    // The late put still carries the first tag, which the fast put has replaced. It is refused
    // with the fast put's tag, and Document(3) stays stored.
    EXPECT_EQ(late.value(), (Json{{"ok", false}, {"etag", fast["etag"]}}));
    EXPECT_EQ(Stored()[kFull], Document(3));
}

TEST_F(SaveModuleTest, MalformedArgumentsAreRejectedAndStoreNothing) {
    struct Case {
        const char* name;
        Json args;
        const char* mentions;
    };
    // Each case breaks one argument. The null tag in the first is allowed, so the missing document
    // is at fault there. The last time has the right shape but lacks the closing Z that marks it
    // as UTC.
    const Case cases[] = {
        {"no json", Json{{"etag", nullptr}}, "'json' is missing"},
        {"json not text", Json{{"json", Json{{"version", 1}}}}, "'json' must be text"},
        {"json not JSON", Json{{"json", "{\"version\":"}}, "not a JSON document"},
        {"json not an object", Json{{"json", "[1,2]"}}, "JSON object"},
        {"etag not text", Json{{"json", "{}"}, {"etag", 5}}, "'etag'"},
        {"time not text", Json{{"json", "{}"}, {"metaUpdatedAtUtc", true}}, "metaUpdatedAtUtc"},
        {"time of another shape", Json{{"json", "{}"}, {"metaUpdatedAtUtc", "9"}},
         "'metaUpdatedAtUtc' must be a UTC time"},
        {"local time", Json{{"json", "{}"}, {"metaUpdatedAtUtc", "2024-05-01T12:00:00"}},
         "'metaUpdatedAtUtc' must be a UTC time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the backend directly because the fixture's Call treats an error as a test failure,
        // and here the error is the expected result.
        BackendResult<Json> answer = Await(backend->CallModuleFunctionAsync(
            std::string(kSaveModuleName), std::string(kPutSnapshot), c.args));
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().kind, BackendErrorKind::Rejected);
        EXPECT_NE(answer.error().message.find(c.mentions), std::string::npos)
            << answer.error().message;
    }
    EXPECT_TRUE(Stored().empty());
}

TEST(SnapshotSummaryTest, TakesTheMetaFieldsThatAreThereAndDefaultsTheRest) {
    struct Case {
        const char* name;
        Json document;
        Json expected;
    };
    // Builds the expected summary. The time "T" is passed through as given; SnapshotSummary does
    // not check its shape.
    auto summary = [](bool run, int64_t runs, int64_t deaths, int64_t version) {
        return Json{{"updatedAtUtc", "T"},
                    {"runInProgress", run},
                    {"runCount", runs},
                    {"deathCount", deaths},
                    {"version", version}};
    };
    // A field that is missing or of the wrong type falls back by itself: false, 0, 0, and 1 for
    // the version. So 1.5 runs become 0, not 1, and the text "2" gives version 1. The death count
    // 5000000000 is above 4294967295, the largest 32-bit value, and becomes 0 instead of being cut
    // to the limit.
    const Case cases[] = {
        {"no meta", Json{{"version", 3}}, summary(false, 0, 0, 3)},
        {"no version", Json{{"meta", {{"runCount", 4}}}}, summary(false, 4, 0, 1)},
        {"wrong types", Json{{"version", "2"}, {"meta", {{"runInProgress", 1}, {"runCount", 1.5}}}},
         summary(false, 0, 0, 1)},
        {"beyond 32 bits", Json{{"meta", {{"deathCount", 5000000000LL}}}}, summary(false, 0, 0, 1)},
        {"meta not an object", Json{{"meta", 7}, {"version", 1}}, summary(false, 0, 0, 1)},
        {"everything",
         Json{{"version", 1},
              {"meta", {{"runInProgress", true}, {"runCount", 12}, {"deathCount", 3}}}},
         summary(true, 12, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnapshotSummary(c.document, "T"), c.expected);
    }
}

}  // namespace
}  // namespace server
