/*
 * Runs the mail and server admin command lines inside the test process and checks their exit
 * codes, their text and the rows left in the store. Commands in one test share the fixture's
 * folder, so each sees what the earlier ones wrote there. The order therefore matters: a first
 * mail, even a refused one, creates the player whose id the admin command can then put on the
 * operator list. The last test covers the parsing alone, where an empty result means the words
 * belong to another command.
 */
#include "app/mail_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/server_admin_command.h"
#include "engine/backend/local/local_backend.h"
#include "engine/backend/local/sqlite_database.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

struct Outcome {
    // Stays -1 when a parser returns no code, so a passed-over command line cannot be mistaken for
    // exit 0, 1 or 2.
    int code = -1;
    std::string out;
    std::string err;
};

class MailCommandTest : public ::testing::Test {
  protected:
    engine::testing::TempFolder folder;
    // Lives as long as the fixture, so entries logged by a Mail call can still be read after it
    // returns.
    engine::LogCapture log{engine::LogCapture::Silent};

    Outcome Mail(const std::string& kind, const std::string& subject = "점검 보상") {
        std::ostringstream out, err;
        std::optional<int> code =
            RunMailCommandLine({"mail", kind, "--subject", subject, "--body", "<b>본문</b>",
                                "--data-dir", folder.Path().string()},
                               out, err);
        return {code.value_or(-1), out.str(), err.str()};
    }
    Outcome Admin(std::vector<std::string> args) {
        std::ostringstream out, err;
        std::optional<int> code = RunServerAdminCommandLine(args, out, err);
        return {code.value_or(-1), out.str(), err.str()};
    }
    Outcome AddOperator(const std::string& id) {
        return Admin({"server", "admin", "add", id, "--data-dir", folder.Path().string()});
    }
    // Takes the rest of the first line after the prefix: "player abc\n" has its newline at 10, and
    // 10 - 7 leaves the three characters "abc". Output that starts differently gives an empty
    // string.
    std::string PlayerOf(const Outcome& outcome) const {
        const std::string prefix = "player ";
        if (outcome.out.rfind(prefix, 0) != 0) return "";
        return outcome.out.substr(prefix.size(), outcome.out.find('\n') - prefix.size());
    }
    // Counts through its own connection instead of relying on what the command printed. The mail
    // table must already exist, so the tests call Mail first. COUNT(*) yields one row even for an
    // empty table, so Step has a row to read.
    int64_t MailRows() {
        auto database = engine::SqliteDatabase::Open(folder / engine::kLocalBackendFileName);
        EXPECT_TRUE(database.ok());
        auto query = database.value()->Prepare("SELECT COUNT(*) FROM mail");
        EXPECT_TRUE(query.ok());
        EXPECT_TRUE(query.value().Step().value());
        return query.value().ColumnInt(0);
    }
};

TEST_F(MailCommandTest, GlobalMailIsRefusedOffTheOperatorListAndStoredOnIt) {
    Outcome refused = Mail("global");
    EXPECT_EQ(refused.code, 1);
    const std::string player = PlayerOf(refused);
    // Stops here on a bad id, because the log check and AddOperator below both build on it.
    ASSERT_EQ(player.size(), 32u) << refused.out;
    EXPECT_NE(refused.err.find("not on the operator list"), std::string::npos) << refused.err;
    EXPECT_EQ(MailRows(), 0);
    bool initLogged = false;
    for (const auto& entry : log.Entries())
        initLogged = initLogged || entry.message == "[Mail] Init OK. PlayerId=" + player;
    EXPECT_TRUE(initLogged);

    Outcome added = AddOperator(player);
    EXPECT_EQ(added.code, 0) << added.err;

    Outcome stored = Mail("global");
    EXPECT_EQ(stored.code, 0) << stored.err;
    EXPECT_EQ(PlayerOf(stored), player);  // the same folder is the same player
    EXPECT_NE(stored.out.find(R"("ok":true)"), std::string::npos) << stored.out;
    EXPECT_EQ(MailRows(), 1);
    Outcome personal = Mail("personal");
    EXPECT_EQ(personal.code, 0) << personal.err;
    EXPECT_EQ(MailRows(), 2);
}

TEST_F(MailCommandTest, TheOperatorCommandRefusesUnknownPlayersAndMissingStores) {
    // Has the 32 characters of a real id, so the refusal comes from the missing store or player,
    // not from the length.
    Outcome noStore = AddOperator("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(noStore.code, 1);
    EXPECT_NE(noStore.err.find("no backend store"), std::string::npos) << noStore.err;
    // Must run before the first Mail, which creates this file; a refused add may not leave an
    // empty store behind.
    EXPECT_FALSE(std::filesystem::exists(folder / engine::kLocalBackendFileName));

    Mail("global");  // makes the folder's player
    Outcome unknown = AddOperator("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("knows no player"), std::string::npos) << unknown.err;
    // Pasted unescaped into a quoted SQL string, this id would make the condition true for every
    // row; it has to be refused like any other unknown player.
    Outcome quoted = AddOperator("x' OR '1'='1");
    EXPECT_EQ(quoted.code, 1);
    // Still refused, so neither failed add put the folder's own player on the list.
    EXPECT_EQ(Mail("global").code, 1);
    EXPECT_EQ(MailRows(), 0);
}

TEST_F(MailCommandTest, MalformedCommandLinesExitTwoAndOtherCommandsPassThrough) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> code;
    };
    const std::string dir = folder.Path().string();
    const Case cases[] = {
        {{"mail"}, 2},
        {{"mail", "everyone", "--subject", "s", "--body", "b", "--data-dir", dir}, 2},
        {{"mail", "global", "--subject", "s", "--data-dir", dir}, 2},
        {{"mail", "global", "--subject", "s", "--body", "b", "--data-dir"}, 2},
        {{"mail", "global", "--subject", "s", "--body", "b", "--data-dir", dir, "--x", "1"}, 2},
        {{"--headless"}, std::nullopt},
        {{"loot", "Chest_Wooden_Normal"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMailCommandLine(c.args, out, err), c.code) << c.args.size();
    }
    // The leading words decide who owns a line: "server notices" passes through, while "server
    // admin" with nothing after it is owned and malformed.
    const Case adminCases[] = {
        {{"server", "admin"}, 2},
        {{"server", "admin", "remove", "id", "--data-dir", dir}, 2},
        {{"server", "admin", "add", "id"}, 2},
        {{"server", "notices", "publish", "f.json"}, std::nullopt},
        {{"mail", "global"}, std::nullopt},
    };
    for (const Case& c : adminCases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunServerAdminCommandLine(c.args, out, err), c.code) << c.args.size();
    }
}

}  // namespace
}  // namespace tessera
