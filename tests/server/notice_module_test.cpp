/*
 * Publishes notices straight into the store's file and reads them back through the notice module,
 * checking the filter by platform and language, the order and content of the records, and the
 * refusals. Publish opens the file by itself, so it works before the backend is initialized as
 * well as between two calls. The tests compare the noticeId values of an answer with the ids they
 * published.
 */
#include "server/notice_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/local/local_schema.h"
#include "server/game_server.h"
#include "tests/engine/backend/local/local_backend_fixture.h"

namespace server {
namespace {

using engine::BackendErrorKind;
using engine::BackendResult;
using engine::Json;

std::string RecordOf(const std::string& id) {
    return Json({{"noticeId", id}, {"titleKey", "t " + id}}).dump();
}

class NoticeModuleTest : public engine::testing::LocalBackendFixture {
  protected:
    // Written as the operator's command does: straight into the store's file.
    void Publish(const std::vector<PublishedNotice>& notices) {
        ASSERT_TRUE(folder.Made());
        auto database = engine::SqliteDatabase::Open(folder / engine::kLocalBackendFileName);
        ASSERT_TRUE(database);
        // The first Publish of a test runs before the backend is initialized, so the tables are
        // created here. A later one in the same test finds them already there, so creating the
        // schema has to tolerate that.
        ASSERT_TRUE(engine::CreateLocalSchema(*database.value()));
        auto replaced = ReplaceNotices(*database.value(), notices, "2026-06-01T00:00:00Z");
        ASSERT_TRUE(replaced) << replaced.error().message;
    }
    BackendResult<Json> Call(Json args) {
        return Await(backend->CallModuleFunctionAsync(std::string(kNoticeModuleName),
                                                      std::string(kGetNotices), std::move(args)));
    }
    // A failed call also gives an empty list, but the expectation reports it first, so it cannot
    // pass for an answer without notices.
    std::vector<std::string> Ids(const Json& args) {
        BackendResult<Json> answer = Call(args);
        EXPECT_TRUE(answer.ok()) << answer.error().message;
        std::vector<std::string> ids;
        if (answer.ok())
            for (const Json& notice : answer.value().at("notices"))
                ids.push_back(notice.at("noticeId"));
        return ids;
    }
};

TEST_F(NoticeModuleTest, AnswersThePublishedNoticesForThePlatformAndLanguage) {
    // The fields are id, platform, language and record. An empty platform or language puts no
    // limit on the caller.
    Publish({{"all", "", "", RecordOf("all")},
             {"android", "Android", "", RecordOf("android")},
             {"linux-ko", "Linux", "ko", RecordOf("linux-ko")},
             {"en-us", "", "en-US", RecordOf("en-us")},
             {"ja", "", "JA", RecordOf("ja")}});
    InstallGameServer(*backend);
    InitializeAndSignIn();
    struct Case {
        const char* platform;
        const char* language;
        std::vector<std::string> ids;
    };
    // Both filters have to fit: for Android with "ko-KR" the "linux-ko" row matches the language
    // but fails on the platform, leaving "all" and "android". A caller who names neither gets just
    // the row without limits.
    const Case cases[] = {
        {"Linux", "ko-KR", {"all", "linux-ko"}},  // "ko" serves every Korean caller
        {"Linux", "ko", {"all", "linux-ko"}},
        {"Android", "ko-KR", {"all", "android"}},
        {"Linux", "en-US", {"all", "en-us"}},
        {"Linux", "en", {"all"}},           // a row for en-US is not for every English caller
        {"Linux", "ja-JP", {"all", "ja"}},  // case does not matter
        {"linux", "ko-KR", {"all"}},        // platforms match exactly
        {"", "", {"all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.language);
        EXPECT_EQ(Ids({{"platform", c.platform}, {"version", "1.0"}, {"language", c.language}}),
                  c.ids);
    }
    // Absent and null arguments read as empty.
    EXPECT_EQ(Ids(Json::object()), std::vector<std::string>{"all"});
    EXPECT_EQ(Ids({{"platform", nullptr}}), std::vector<std::string>{"all"});
}

TEST_F(NoticeModuleTest, RecordsComeBackVerbatimInPublishedOrderAndAPublishReplacesAll) {
    // "b" is published before "a", so an answer sorted by id would show up as a wrong first
    // record.
    Publish({{"b", "", "", R"({"noticeId":"b","priority":"odd","extra":[1,2]})"},
             {"a", "", "", RecordOf("a")}});
    InstallGameServer(*backend);
    InitializeAndSignIn();
    BackendResult<Json> answer = Call(Json::object());
    ASSERT_TRUE(answer.ok());
    ASSERT_EQ(answer.value().at("notices").size(), 2u);
    // The server keeps what was published; the client judges the types.
    EXPECT_EQ(answer.value()["notices"][0].dump(),
              R"({"noticeId":"b","priority":"odd","extra":[1,2]})");

    // The backend is already running and has answered once, so this shows that the next call reads
    // the store again.
    Publish({{"c", "", "", RecordOf("c")}});
    EXPECT_EQ(Ids(Json::object()), std::vector<std::string>{"c"});
    Publish({});
    EXPECT_EQ(Ids(Json::object()), std::vector<std::string>{});
}

TEST_F(NoticeModuleTest, RefusesWrongArgumentsAndCallersWhoAreNotSignedIn) {
    InstallGameServer(*backend);
    ASSERT_TRUE(folder.Made());
    // Initializing and signing in are separate steps here so that a call can be made between them.
    ASSERT_TRUE(Await(backend->InitializeAsync()).ok());
    BackendResult<Json> anonymous = Call(Json::object());
    EXPECT_TRUE(anonymous.Failed(BackendErrorKind::NotSignedIn));

    ASSERT_TRUE(Await(backend->SignInAnonymouslyAsync()).ok());
    // Each round sends one field as a number and leaves out the others, which is allowed, so the
    // refusal can only concern that field.
    for (const char* field : {"platform", "version", "language"}) {
        SCOPED_TRACE(field);
        BackendResult<Json> answer = Call({{field, 3}});
        ASSERT_TRUE(answer.Failed(BackendErrorKind::Rejected));
        EXPECT_NE(answer.error().message.find(std::string("argument '") + field + "' must be text"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace server
