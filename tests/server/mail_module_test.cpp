/*
 * Calls the mail module through the local backend, then looks into the mail table over a separate
 * database connection. The fixture installs the game server and signs a player in. That player is
 * no operator until MakeOperator adds the id, so each test decides whether its calls meet the
 * operator check or get past it. Refusals arrive as errors in the answer, and the row count shows
 * whether anything was written.
 */
#include "server/mail_module.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/local/sqlite_database.h"
#include "server/game_server.h"
#include "tests/engine/backend/local/local_backend_fixture.h"

namespace server {
namespace {

using engine::BackendErrorKind;
using engine::BackendResult;
using engine::Json;

class MailModuleTest : public engine::testing::LocalBackendFixture {
  protected:
    void SetUp() override {
        InstallGameServer(*backend);
        InitializeAndSignIn();
    }

    BackendResult<Json> Call(std::string_view function, Json args) {
        return Await(backend->CallModuleFunctionAsync(std::string(kMailModuleName),
                                                      std::string(function), std::move(args)));
    }
    // A second connection to the store, as the operator command opens it.
    std::unique_ptr<engine::SqliteDatabase> Store() {
        auto database = engine::SqliteDatabase::Open(Options().databaseFile);
        EXPECT_TRUE(database.ok());
        return database.ok() ? std::move(database).value() : nullptr;
    }
    // COUNT(*) yields one row even for an empty table, so the single Step has to return true.
    int64_t MailRows() {
        auto database = Store();
        auto query = database->Prepare("SELECT COUNT(*) FROM mail");
        EXPECT_TRUE(query.ok());
        EXPECT_TRUE(query.value().Step().value());
        return query.value().ColumnInt(0);
    }
    // The id must belong to a player the store already knows, since AddMailOperator answers
    // NotFound for others. The signed-in player qualifies.
    void MakeOperator(const std::string& id) {
        auto database = Store();
        auto added = AddMailOperator(*database, id, "2026-01-01T00:00:00.0000000Z");
        ASSERT_TRUE(added.ok()) << added.error().message;
    }
    Json Personal(const std::string& target) {
        return {{"targetPlayerId", target}, {"subject", "s"}, {"body", "b"}};
    }
};

TEST_F(MailModuleTest, CallersOffTheOperatorListAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string_view function;
        Json args;
    };
    // Both calls carry complete arguments, so the missing operator entry is what refuses them.
    // Being the target of the mail gives the caller no exception.
    const Case cases[] = {
        {"global", kCreateGlobalMail, {{"subject", "s"}, {"body", "b"}}},
        {"personal to self", kGrantPersonalMail, Personal(backend->PlayerId())},
    };
    for (const Case& c : cases) {
        BackendResult<Json> answer = Call(c.function, c.args);
        ASSERT_FALSE(answer.ok()) << c.name;
        EXPECT_EQ(answer.error().kind, BackendErrorKind::Rejected) << c.name;
        EXPECT_NE(answer.error().message.find("not on the operator list"), std::string::npos)
            << c.name << ": " << answer.error().message;
    }
    EXPECT_EQ(MailRows(), 0);
}

TEST_F(MailModuleTest, AnOperatorStoresGlobalAndPersonalRowsWithTheirTexts) {
    MakeOperator(backend->PlayerId());
    BackendResult<Json> global =
        Call(kCreateGlobalMail, {{"subject", "점검 보상"}, {"body", "<b>x</b>"}});
    ASSERT_TRUE(global.ok()) << global.error().message;
    EXPECT_EQ(global.value()["ok"], true);
    EXPECT_EQ(global.value()["mailId"].get<std::string>().size(), 32u);
    BackendResult<Json> personal = Call(kGrantPersonalMail, Personal(backend->PlayerId()));
    ASSERT_TRUE(personal.ok()) << personal.error().message;

    auto database = Store();
    // Sorting by scope puts "global" before "personal" whatever order the rows were written in.
    // The column numbers below follow this SELECT: 0 is scope and 5 is sender_id.
    auto rows = database->Prepare(
        "SELECT scope, player_id, subject, body, expires_at, sender_id FROM mail ORDER BY scope");
    ASSERT_TRUE(rows.ok());
    ASSERT_TRUE(rows.value().Step().value());
    EXPECT_EQ(rows.value().ColumnText(0), "global");
    // Global mail belongs to no single player, so its player_id is null rather than an empty text.
    EXPECT_TRUE(rows.value().ColumnIsNull(1));
    EXPECT_EQ(rows.value().ColumnText(2), "점검 보상");
    EXPECT_EQ(rows.value().ColumnText(3), "<b>x</b>");  // stored verbatim
    // The call named no expiry, and that is stored as 0.
    EXPECT_EQ(rows.value().ColumnInt(4), 0);
    // The sender is the signed-in caller; the arguments did not name one.
    EXPECT_EQ(rows.value().ColumnText(5), backend->PlayerId());
    ASSERT_TRUE(rows.value().Step().value());
    EXPECT_EQ(rows.value().ColumnText(0), "personal");
    EXPECT_EQ(rows.value().ColumnText(1), backend->PlayerId());
    // A third Step finds nothing, so the two calls left exactly two rows.
    EXPECT_FALSE(rows.value().Step().value());
}

TEST_F(MailModuleTest, MalformedArgumentsAndUnknownTargetsAreRefused) {
    // The caller is an operator here, so the refusals below come from the arguments and not from
    // the operator list.
    MakeOperator(backend->PlayerId());
    struct Case {
        const char* name;
        std::string_view function;
        Json args;
        const char* says;
    };
    // Each case has one thing wrong and expects a piece of the message that names it. The long
    // subject is kMaxMailSubjectBytes + 1 letters of one byte each, the shortest text over the
    // limit.
    const Case cases[] = {
        {"no subject", kCreateGlobalMail, {{"body", "b"}}, "'subject' is missing"},
        {"number body", kCreateGlobalMail, {{"subject", "s"}, {"body", 3}}, "must be text"},
        {"long subject",
         kCreateGlobalMail,
         {{"subject", std::string(kMaxMailSubjectBytes + 1, 'a')}, {"body", "b"}},
         "at most"},
        {"unknown target", kGrantPersonalMail, Personal("0123456789abcdef0123456789abcdef"),
         "no player"},
        {"no target",
         kGrantPersonalMail,
         {{"subject", "s"}, {"body", "b"}},
         "'targetPlayerId' is missing"},
    };
    for (const Case& c : cases) {
        BackendResult<Json> answer = Call(c.function, c.args);
        ASSERT_FALSE(answer.ok()) << c.name;
        EXPECT_EQ(answer.error().kind, BackendErrorKind::Rejected) << c.name;
        EXPECT_NE(answer.error().message.find(c.says), std::string::npos)
            << c.name << ": " << answer.error().message;
    }
    EXPECT_EQ(MailRows(), 0);
}

TEST_F(MailModuleTest, TheOperatorListTakesOnlyPlayersTheStoreKnows) {
    auto database = Store();
    auto unknown = AddMailOperator(*database, "ffffffffffffffffffffffffffffffff", "t");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().kind, engine::ErrorKind::NotFound);
    EXPECT_FALSE(IsMailOperator(*database, "ffffffffffffffffffffffffffffffff").value());
    ASSERT_TRUE(AddMailOperator(*database, backend->PlayerId(), "t").ok());
    ASSERT_TRUE(AddMailOperator(*database, backend->PlayerId(), "t").ok());  // again is fine
    EXPECT_TRUE(IsMailOperator(*database, backend->PlayerId()).value());
    // An empty id is answered with false, not with an error.
    EXPECT_FALSE(IsMailOperator(*database, "").value());
}

TEST_F(MailModuleTest, CallsWithoutASignedInPlayerNeverReachTheModule) {
    // The operator entry is made before signing out, while PlayerId() still names the player. With
    // it in place the missing sign-in is the only reason left to refuse, and the error kind is
    // NotSignedIn instead of the module's Rejected.
    MakeOperator(backend->PlayerId());
    backend->SignOut();
    BackendResult<Json> answer = Call(kCreateGlobalMail, {{"subject", "s"}, {"body", "b"}});
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind, BackendErrorKind::NotSignedIn);
    EXPECT_EQ(MailRows(), 0);
}

}  // namespace
}  // namespace server
