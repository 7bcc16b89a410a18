// A headless run that starts on the sign-in scene, twice on one data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

using engine::testing::ReadFileBytes;
using engine::testing::RunHeadlessProgram;
using engine::testing::TempFolder;

// Reads one JSON object per line, oldest first. A missing file gives an empty list, while a line
// that is not JSON throws and fails the test.
std::vector<nlohmann::json> Events(const std::filesystem::path& data) {
    std::vector<nlohmann::json> events;
    std::ifstream in(data / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// Returns the newest event of that name, or null if there is none. The pointer points into the
// given vector, so it must not be used after that vector is reassigned; the tests call this again
// each time.
const nlohmann::json* Last(const std::vector<nlohmann::json>& events, const std::string& name) {
    const nlohmann::json* found = nullptr;
    for (const auto& event : events)
        if (event["name"] == name) found = &event;
    return found;
}

// Every file under `root` holds none of `needle`.
bool NoFileHolds(const std::filesystem::path& root, const std::string& needle) {
    // Walks subfolders too and compares raw bytes, so the text is also found inside binary files
    // such as a database.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() &&
            ReadFileBytes(entry.path()).find(needle) != std::string::npos)
            return false;
    return true;
}

// The first run creates a guest and the second, with identical arguments and the same data folder,
// must find that guest again. The user id taken from the first log ties the two runs together.
TEST(SignInRunTest, SignsInAsAGuestThenRestoresTheSessionOnTheNextRun) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    const std::vector<std::string> args{"--sign-in", "--frames", "640", "--data-dir",
                                        data.string()};

    engine::testing::ProgramOutcome first = RunHeadlessProgram(temp, args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The match keeps iterators into first.err, so that string has to stay alive and unchanged
    // until the id is copied out below.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        first.err, match,
        std::regex(
            R"(\[AuthService\] TEST_BUILD: Local login successful\. UserId=([0-9a-f]{32}))")));
    const std::string id = match[1];
    EXPECT_NE(first.err.find("[Analytics] Logged: app_open (3 params)"), std::string::npos);
    EXPECT_NE(first.err.find("[GameInit]"), std::string::npos);
    // Compares positions in the log: the sign-in has to come before the save system starts.
    EXPECT_LT(first.err.find("Local login successful"), first.err.find("[SaveLoad] Initialized"));
    EXPECT_TRUE(std::filesystem::exists(data / "gameSave.json"));

    auto events = Events(data);
    for (const char* name : {"app_open", "session_init", "login", "lobby_enter"})
        EXPECT_NE(Last(events, name), nullptr) << name;
    // A fatal check, because the next line dereferences the result.
    ASSERT_NE(Last(events, "login"), nullptr);
    EXPECT_EQ((*Last(events, "login"))["params"]["is_new_user"], 1);
    ASSERT_NE(Last(events, "lobby_enter"), nullptr);
    EXPECT_TRUE((*Last(events, "lobby_enter"))["params"].contains("time_title_to_lobby_sec"));

    engine::testing::ProgramOutcome second = RunHeadlessProgram(temp, args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("[AuthService] TEST_BUILD: Session restored. UserId=" + id),
              std::string::npos);
    // The event file grows across runs and now holds the logins of both. Last picks the newer one;
    // had the second run logged none, the first run's value of 1 would turn up here and fail the
    // check.
    events = Events(data);
    EXPECT_EQ((*Last(events, "login"))["params"]["is_new_user"], 0);
    EXPECT_EQ((*Last(events, "login"))["params"]["uid"], id);

    // The machine's own id must not appear in anything the run writes, whether event, save or log,
    // under the data folder.
    const std::string machineId = ReadFileBytes("/etc/machine-id");
    // Cuts the id at the line break. Without one, find gives npos and substr keeps the whole text.
    const std::string trimmed = machineId.substr(0, machineId.find('\n'));
    // An empty needle is found in every file, so a machine without an id skips the check instead
    // of failing it.
    if (!trimmed.empty()) {
        EXPECT_TRUE(NoFileHolds(data, trimmed));
    }
}

// The guest sign-in fails with no limit on how often, so the run never gets past the start scene.
// It still exits with 0, because a failed sign-in is an ordinary state and not a program error.
TEST(SignInRunTest, AServicesFileFailingTheGuestSignInStaysOnTheStartScene) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    {
        // The stream lives in its own block so that it is closed, and the file complete, before
        // the program reads it.
        std::ofstream services(temp / "services.json");
        services << R"({"signIn": {"Guest": {"outcome": "failure", "message": "Network down"}}})";
    }
    engine::testing::ProgramOutcome run =
        RunHeadlessProgram(temp, {"--sign-in", "--services", (temp / "services.json").string(),
                                  "--frames", "128", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[AuthManager] TEST_BUILD: Local auto login failed: Network down"),
              std::string::npos);
    // The successful guest run above leaves this file, so its absence shows that the game was not
    // entered.
    EXPECT_FALSE(std::filesystem::exists(data / "gameSave.json"));
}

TEST(SignInRunTest, TheLoginScreenShowsAFailedSignInAndItsButtonsSignInByHand) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    {
        // With "times" set to 1 only the first guest attempt fails. The automatic sign-in uses
        // that up, so a guest sign-in by hand afterwards succeeds.
        std::ofstream services(temp / "services.json");
        services << R"({"signIn": {"Guest": {"outcome": "failure", "message": "Network down",
                                               "times": 1}}})";
        // A notification on the way. The guest button's middle on the 1280 x 720 screen is
        // at (340, 500).
        std::ofstream replay(temp / "run.replay");
        replay << "0.5 push tessera://mail/1 새 우편 | 보상이 도착했습니다\n";
    }

    // The failure on screen, with the notification's banner over it.
    const std::filesystem::path picture = temp / "login.png";
    std::filesystem::create_directories(temp / "shot");
    // This run gets a data folder of its own, apart from those of the cases below, and has no
    // input besides the notification, so the failure message is still showing when the picture is
    // taken.
    engine::testing::ProgramOutcome drawn = RunHeadlessProgram(
        temp, {"--sign-in", "--services", (temp / "services.json").string(), "--replay",
               (temp / "run.replay").string(), "--frames", "80", "--screenshot", picture.string(),
               "--data-dir", (temp / "shot").string()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_NE(drawn.err.find("[Auth UI] 자동 로그인 실패: Network down"), std::string::npos);
    EXPECT_NE(drawn.err.find("[FCM] Notification received: 새 우편"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(picture));
    // A PNG file starts with the byte 0x89 followed by these three letters, so the comparison
    // skips the first byte.
    EXPECT_EQ(ReadFileBytes(picture).substr(1, 3), "PNG");

    // A click, or the keys (two steps right to Apple, then Enter), sign in, and the wipe
    // takes the run into the game.
    struct Case {
        const char* name;
        const char* replay;
        const char* provider;
    };
    // Both ways start at 1.5 s, after the automatic attempt has failed. The click repeats the
    // provider that just failed, while the keys choose another one.
    const Case cases[] = {
        {"click", "1.5 pointer down 340 500\n1.55 pointer up 340 500\n", "Guest"},
        {"keys",
         "1.5 key Right down\n1.55 key Right up\n1.6 key Right down\n1.65 key Right up\n"
         "1.7 key Enter down\n1.75 key Enter up\n",
         "Apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the second cannot restore the session of the first and
        // skip the login screen.
        const std::filesystem::path folder = data / c.name;
        std::filesystem::create_directories(folder);
        // Rewritten for each case; the temporary stream closes the file at the end of the
        // statement, before the program starts.
        std::ofstream(temp / "input.replay") << c.replay;
        engine::testing::ProgramOutcome run = RunHeadlessProgram(
            temp, {"--sign-in", "--services", (temp / "services.json").string(), "--replay",
                   (temp / "input.replay").string(), "--frames", "384", "--summary-json",
                   (temp / "summary.json").string(), "--data-dir", folder.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const size_t failed = run.err.find("[Auth UI] 자동 로그인 실패: Network down");
        const size_t signedIn = run.err.find("[Auth UI] 가입 성공!");
        ASSERT_NE(failed, std::string::npos) << run.err;
        ASSERT_NE(signedIn, std::string::npos) << run.err;
        // The failure must be logged before the success, which shows that the sign-in came from
        // the button and not from the automatic attempt.
        EXPECT_LT(failed, signedIn);
        EXPECT_NE(run.err.find(std::string("Signing in (") + c.provider + ")"), std::string::npos);
        // This message would mean that a second scene change was asked for while one was under
        // way; one sign-in must lead to one change.
        EXPECT_EQ(run.err.find("The scene change has already started"), std::string::npos);
        auto summary = nlohmann::json::parse(ReadFileBytes(temp / "summary.json"));
        // The summary names the scene at the end of the run, so the change has to be complete
        // within the 384 frames.
        EXPECT_EQ(summary["scene"], "1.Game");
        EXPECT_TRUE(std::filesystem::exists(folder / "gameSave.json"));
    }
}

// "sometimes" is not an accepted outcome. The start is refused with code 2, and the message gives
// the path of the field, social.outcome, so the entry can be found in the file.
TEST(SignInRunTest, ABadServicesFileStopsTheStartNamingTheField) {
    TempFolder temp;
    {
        std::ofstream services(temp / "services.json");
        services << R"({"social": {"outcome": "sometimes"}})";
    }
    engine::testing::ProgramOutcome run =
        RunHeadlessProgram(temp, {"--sign-in", "--services", (temp / "services.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("social.outcome"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tessera
