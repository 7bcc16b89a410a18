/*
 * Drives the notice publishing command in-process through its argument list and two string
 * streams, then checks its exit code, its messages and the store file it leaves in the data
 * folder. Notice files are written to a temporary folder first and handed to the command by path.
 * Bad files and wrong arguments must both end with code 2, and a bad file must leave no store
 * behind. For a good publish the test opens the store itself and reads it back through the
 * server's own selection by platform and language, so writer and reader are checked together.
 */
#include "app/server_notices_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/local/local_backend.h"
#include "server/notice_module.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

using engine::testing::TempFolder;

// A valid notice with no platform and no language, which makes it reach every client the tests ask
// for. Its end hour of 24 is accepted as the end of the day.
const char* kNotice = R"({"noticeId": "a", "titleKey": "Hello", "startDate": "2026;01;01;00;00", )"
                      R"("endDate": "2026;12;31;24;00"})";

std::filesystem::path Write(const TempFolder& temp, const std::string& name,
                            const std::string& text) {
    std::filesystem::path file = temp / name;
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the command opens it.
    std::ofstream(file) << text;
    return file;
}

struct Outcome {
    // Starts at -1, which none of the tests expects, so an outcome that was never filled in cannot
    // pass for a result.
    int code = -1;
    std::string out, err;
};

Outcome RunCommand(std::vector<std::string> args) {
    std::ostringstream out, err;
    Outcome outcome;
    outcome.code = RunServerNoticesCommand(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Each case breaks one rule, and the expected text pins both the field path, such as
// notices[0].endDate, and the wording. The whole file is refused even when part of it is good:
// with the same notice listed twice, the first is valid but is not published either.
TEST(ServerNoticesCommandTest, RefusesABadFileWholeNamingTheFileAndField) {
    TempFolder temp;
    ASSERT_TRUE(temp.Made());
    struct Case {
        std::string text;
        std::string problem;  // after "notices.json: "
    };
    const std::string a = kNotice;
    // Some cases also fix the order of the checks. The notice with priority 1e10 has no dates, yet
    // the priority is what must be reported, while the one with only an id and a start date must
    // be reported for its missing end date. The last entry gives just the beginning of the
    // parser's message, which is enough because the check searches for a substring.
    const Case cases[] = {
        {"[1]", "expected an object with \"notices\", got array"},
        {"{\"notices\": 3}", "notices: expected a list, got integer"},
        {"{}", "notices: expected a list, got nothing"},
        {"{\"notices\": [], \"version\": \"1\"}", "version: expected an integer, got string"},
        {"{\"notices\": [7]}", "notices[0]: expected an object, got integer"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"startDate\": \"2026;01;01;00;00\"}]}",
         "notices[0].endDate: missing"},
        {"{\"notices\": [{\"noticeId\": \"\", \"startDate\": \"2026;01;01;00;00\", "
         "\"endDate\": \"2026;01;02;00;00\"}]}",
         "notices[0].noticeId: a notice needs an id"},
        {"{\"notices\": [" + a + ", " + a + "]}",
         "notices[1].noticeId: 'a' is already the id of notices[0]"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"startDate\": \"2026;01;01;00\", "
         "\"endDate\": \"2026;01;02;00;00\"}]}",
         "notices[0].startDate: Invalid date format"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"startDate\": \"2026;02;30;00;00\", "
         "\"endDate\": \"2026;03;02;00;00\"}]}",
         "notices[0].startDate: The date '2026;02;30;00;00' is not a possible date and time"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"startDate\": \"2026;03;01;00;00\", "
         "\"endDate\": \"2026;02;28;23;59\"}]}",
         "notices[0].endDate: '2026;02;28;23;59' is before the startDate"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"priority\": 1e10}]}",
         "notices[0].priority: expected an integer"},
        {"{\"notices\": [{\"noticeId\": \"x\", \"platform\": 1, \"startDate\": "
         "\"2026;01;01;00;00\", \"endDate\": \"2026;01;02;00;00\"}]}",
         "notices[0].platform: expected text, got integer"},
        {"{\"notices\": [", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::path file = Write(temp, "notices.json", c.text);
        // The test never creates this folder, and all cases share it, so a store file left by any
        // of them would be noticed.
        const std::filesystem::path data = temp / "data";
        Outcome outcome = RunCommand(
            {"server", "notices", "publish", file.string(), "--data-dir", data.string()});
        EXPECT_EQ(outcome.code, 2);
        EXPECT_NE(outcome.err.find("tessera: error: " + file.string() + ": " + c.problem),
                  std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("nothing was published"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(data / engine::kLocalBackendFileName));
    }
}

TEST(ServerNoticesCommandTest, PublishesIntoTheFoldersStoreReplacingTheLastSet) {
    TempFolder temp;
    ASSERT_TRUE(temp.Made());
    const std::filesystem::path data = temp / "data";
    // The second notice is narrowed to Linux and Korean and writes its dates without leading
    // zeros, from hour 0 to hour 24 of the same day.
    std::filesystem::path first =
        Write(temp, "first.json",
              std::string("{\"notices\": [") + kNotice +
                  R"(, {"noticeId": "b", "platform": "Linux", "language": "ko", "priority": 3,)"
                  R"( "startDate": "2026;1;1;0;0", "endDate": "2026;1;1;24;0"}], "version": 1})");
    Outcome outcome =
        RunCommand({"server", "notices", "publish", first.string(), "--data-dir", data.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Published 2 notices to " + (data / engine::kLocalBackendFileName).string() + "\n");

    // This handle stays open across the second publish below, so the last query also shows that an
    // already open reader sees the replaced set.
    auto database = engine::SqliteDatabase::Open(data / engine::kLocalBackendFileName);
    ASSERT_TRUE(database);
    // The language "ko" in the file must match the client's "ko-KR". Both notices qualify here,
    // and the untargeted one comes first.
    auto korean = server::SelectNotices(*database.value(), "Linux", "ko-KR");
    ASSERT_TRUE(korean);
    ASSERT_EQ(korean.value().size(), 2u);
    // What the clients receive: the record without whom it is for.
    EXPECT_EQ(
        korean.value()[1],
        R"({"noticeId":"b","priority":3,"startDate":"2026;1;1;0;0","endDate":"2026;1;1;24;0"})");
    // Only the untargeted notice is left, since "ko" does not match "en-US".
    auto english = server::SelectNotices(*database.value(), "Linux", "en-US");
    ASSERT_TRUE(english);
    EXPECT_EQ(english.value().size(), 1u);

    // An empty list is a valid file, not an error: publishing it clears the store. It also shows
    // that the version may be left out.
    std::filesystem::path none = Write(temp, "none.json", "{\"notices\": []}");
    ASSERT_EQ(
        RunCommand({"server", "notices", "publish", none.string(), "--data-dir", data.string()})
            .code,
        0);
    auto after = server::SelectNotices(*database.value(), "Linux", "ko-KR");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after.value().empty());
}

TEST(ServerNoticesCommandTest, AskedWrongItShowsHowToUseIt) {
    // In order: no verb, an unknown verb, no data folder, no file, and an unknown flag after an
    // otherwise complete command.
    const std::vector<std::vector<std::string>> cases{
        {"server", "notices"},
        {"server", "notices", "list"},
        {"server", "notices", "publish", "f.json"},
        {"server", "notices", "publish", "--data-dir", "d"},
        {"server", "notices", "publish", "f.json", "--data-dir", "d", "--force"},
    };
    for (const auto& args : cases) {
        // The argument counts are 2, 3, 4, 5 and 7, so the number alone tells which case failed.
        SCOPED_TRACE(args.size());
        Outcome outcome = RunCommand(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_NE(outcome.err.find("usage: tessera server notices publish FILE --data-dir DIR"),
                  std::string::npos);
    }
    // The first two words decide whether the arguments belong to this command. "server" alone is
    // not enough, and a list with a single argument must be answered with false.
    EXPECT_TRUE(IsServerNoticesCommand({"server", "notices", "publish"}));
    EXPECT_FALSE(IsServerNoticesCommand({"server", "admin", "add"}));
    EXPECT_FALSE(IsServerNoticesCommand({"--headless"}));
}

}  // namespace
}  // namespace tessera
