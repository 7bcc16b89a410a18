/*
 * Runs the app inside the test process through RunApp and judges it by exit code, captured output
 * and the files it leaves. Exit code 0 means the run finished and 2 that the request was refused.
 * Game runs are headless with a temporary data folder; the printing commands go through
 * ParseCommandLine first, as a user's would. Output captures must be closed by reading them before
 * the same stream is captured again, which is why each RunApp call sits between such a pair where
 * its output matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/app.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

TEST(AppRunTest, HeadlessScreenshotWritesAPngWithoutADisplay) {
    engine::testing::TempFolder temp;
    AppOptions options;
    options.headless = true;
    options.frames = 10;
    options.dataDir = temp.Path();
    options.screenshot = temp / "out.png";
    ASSERT_EQ(RunApp(options), 0);

    std::ifstream png(temp / "out.png", std::ios::binary);
    // Zeroed, so that a missing or short file compares unequal instead of showing leftover memory.
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG starts with the byte 0x89, and the letters follow as bytes 1 to 3.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(AppRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    engine::testing::TempFolder temp;
    AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = temp.Path();
    // A missing folder is refused before the run, as a command line error.
    options.screenshot = temp / "missing-folder" / "out.png";
    EXPECT_EQ(RunApp(options), 2);
    // Refusing must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(temp / "missing-folder"));
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST(AppRunTest, AReplayDrivesTheRunAndABadReplayIsRefused) {
    engine::testing::TempFolder temp;
    // The quit line is a backstop: were Escape ignored, the run would still end, but later than
    // the frame count below allows.
    engine::testing::WriteFileBytes(temp / "quit.replay", "0.25 key Escape down\n0.5 quit\n");
    // A key event needs "down" or "up", so this script has to be refused as a whole.
    engine::testing::WriteFileBytes(temp / "bad.replay", "0.25 key Escape sideways\n");
    AppOptions options;
    options.headless = true;
    options.seconds = 5;
    options.dataDir = temp.Path();

    options.replay = temp / "bad.replay";
    EXPECT_EQ(RunApp(options), 2);

    // Escape on the title quits; the run ends long before its five seconds.
    options.replay = temp / "quit.replay";
    options.scene = "Title";
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(options), 0);
    std::string summary = testing::internal::GetCapturedStdout();
    // At 64 frames a second Escape falls due at 0.25 * 64 = 16 frames, and the run ends with 17.
    // The script's own quit at 0.5 seconds would come only around frame 32, so this count shows
    // that Escape did it.
    EXPECT_NE(summary.find("headless run of 17 frames"), std::string::npos) << summary;
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A designer's look at a chest: the same seed prints the same lines, those of the fixture
// (regenerate it with the same command when the shipped tables change on purpose).
TEST(AppRunTest, TheLootCommandPrintsTheSameDrawsForTheSameSeed) {
    // Parsing and running are checked apart, so a failure tells which of the two went wrong.
    auto parsed =
        ParseCommandLine({"loot", "Chest_Wooden_Normal", "--rolls", "1000", "--seed", "7"});
    ASSERT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(parsed.options), 0);
    std::string out = testing::internal::GetCapturedStdout();
    auto golden = engine::ReadFile(std::filesystem::path(TESSERA_FIXTURES_DIR) / "loot" /
                                   "Chest_Wooden_Normal.rolls1000.seed7.txt");
    ASSERT_TRUE(golden);
    // Compared as a whole, so a change in the draws, their order or the layout shows up.
    EXPECT_EQ(out, golden.value());

    auto unknown = ParseCommandLine({"loot", "Chest_Of_Dreams", "--rolls", "1", "--seed", "7"});
    ASSERT_EQ(unknown.error, "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp(unknown.options), 2);
    // Nothing goes to standard output on a refusal, so a redirected result stays empty and the
    // reason is read from the error stream.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; the rest of the table list is left open.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(
                  "tessera: loot: unknown loot table 'Chest_Of_Dreams'; tables: Monster_Common", 0),
              0u);
}

// A designer's price list of the shipped karma shop (regenerate the fixture with the same
// command when the shipped prices change on purpose).
TEST(AppRunTest, TheKarmaPricesCommandPrintsEachLevelsCostAndEachGradesThreshold) {
    auto parsed = ParseCommandLine({"karma-prices"});
    ASSERT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(parsed.options), 0);
    std::string out = testing::internal::GetCapturedStdout();
    auto golden = engine::ReadFile(std::filesystem::path(TESSERA_FIXTURES_DIR) / "karma" /
                                   "karma-prices.txt");
    // Stops here when the fixture cannot be read, since value() below needs a successful result.
    ASSERT_TRUE(golden);
    EXPECT_EQ(out, golden.value());
}

// The altars' table names the blessings, which live in their own items file.
TEST(AppRunTest, TheLootCommandReadsEveryItemsFile) {
    auto parsed = ParseCommandLine({"loot", "Altar_Blessing_Pool", "--rolls", "50", "--seed", "7"});
    ASSERT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp(parsed.options), 0);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // A blessing that the table names but no items file supplies would be reported as an error
    // here.
    EXPECT_EQ(err.find("error"), std::string::npos) << err;
    EXPECT_TRUE(out.starts_with("1001 ")) << out;
    // The count of empty draws must be exactly 0 in 50 rolls; the line end keeps a longer number
    // from matching.
    EXPECT_NE(out.find("nothing 0\n"), std::string::npos) << out;
}

// Pins the start of the first line for seed 1, and the number of lines instead of the text of the
// rest, so an edit to a later line does not break it.
TEST(AppRunTest, TheCatalogCommandPrintsTheShippedChapterForASeed) {
    auto parsed = ParseCommandLine({"catalog", "--seed", "1"});
    ASSERT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(parsed.options), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("1 Lobby -534011720 Lobby CombatNoSecret CombatNoSecret Rest", 0), 0u)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10);
    // The seed has no default for this command; leaving it out is refused while parsing.
    EXPECT_EQ(ParseCommandLine({"catalog"}).error, "catalog needs --seed N");
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The bot plays by key presses alone; the same seed makes the same run.
TEST(AppRunTest, AutoplayWalksThePlayerAndRepeatsForTheSameSeed) {
    // Each call makes its own data folder, so the second run cannot start from what the first one
    // saved.
    auto run = [] {
        engine::testing::TempFolder temp;
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = 4;
        options.seed = 3;
        options.dataDir = temp.Path();
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunApp(options), 0);
        return testing::internal::GetCapturedStdout();
    };
    std::string first = run();
    size_t at = first.find("autoplay made ");
    ASSERT_NE(at, std::string::npos) << first;
    // "autoplay made " is 14 characters long, so the number starts there; stoi stops at the first
    // character that is no digit.
    EXPECT_GT(std::stoi(first.substr(at + 14)), 3) << first;
    // The entire output is compared, so the summary must not print anything that differs between
    // equal runs, such as elapsed real time or the temporary folder's name.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// Plays a script and returns the run's JSON summary. Failures are recorded with EXPECT, since
// ASSERT cannot be used in a function that returns a value, and an unreadable summary comes back
// as an empty object for the caller's own checks to reject.
engine::Json RunReplay(const std::string& script, double seconds) {
    engine::testing::TempFolder temp;
    engine::testing::WriteFileBytes(temp / "input.replay", script);
    AppOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.dataDir = temp.Path();
    options.replay = temp / "input.replay";
    options.summaryJson = temp / "summary.json";
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(options), 0);
    // Ends the capture and drops the text; these tests read the summary file instead.
    testing::internal::GetCapturedStdout();
    auto text = engine::ReadFile(temp / "summary.json");
    EXPECT_TRUE(text) << "no summary written";
    auto json = engine::ParseJson(text ? text.value() : "{}");
    return json ? json.value() : engine::Json::object();
}

// Scripted play checked from outside through the run's summary.
TEST(AppRunTest, AShortRightPressStepsOneCellAndAHeldPressFiresTheChargedSkill) {
    // The run without input supplies the starting cell and cooldown time. The others are compared
    // with it, so the test holds wherever the player starts, as long as equal options give equal
    // starts.
    engine::Json idle = RunReplay("# nothing pressed\n", 3);
    ASSERT_TRUE(idle["player"].is_object()) << idle.dump();
    int spawnX = idle["player"]["cell"][0], spawnY = idle["player"]["cell"][1];
    double registered = idle["player"]["chargeAttack"]["cooldownStartedAt"];

    engine::Json tap = RunReplay("1.00 key D down\n1.10 key D up\n", 3);
    // 3 seconds at 64 frames each make 192.
    EXPECT_EQ(tap["frames"], 192);
    EXPECT_EQ(tap["player"]["cell"], engine::Json::array({spawnX + 1, spawnY}));
    EXPECT_EQ(tap["player"]["state"], "Idle");
    // An unchanged time shows that a press of 0.1 seconds moved the player without firing the
    // charged skill.
    EXPECT_EQ(tap["player"]["chargeAttack"]["cooldownStartedAt"], registered);

    engine::Json hold = RunReplay("1.00 key D down\n1.80 key D up\n", 3);
    // The warrior's charged skill dashes along its facing before it strikes.
    EXPECT_GT(int(hold["player"]["cell"][0]), spawnX + 1) << hold.dump();
    EXPECT_EQ(hold["player"]["cell"][1], spawnY);
    // The key is let go at 1.8 seconds, so a cooldown that starts no earlier shows the skill
    // firing on release, not during the hold.
    EXPECT_GE(double(hold["player"]["chargeAttack"]["cooldownStartedAt"]), 1.8);
}

}  // namespace
}  // namespace tessera
