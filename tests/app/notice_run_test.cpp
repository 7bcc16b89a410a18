// Notices published on the local server, shown over the lobby of a headless sign-in run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/server_notices_command.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

using engine::testing::ReadFileBytes;
using engine::testing::RunHeadlessProgram;
using engine::testing::TempFolder;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Both runs use the same data folder, since the second depends on the save and the published
// notices that come before it.
TEST(NoticeRunTest, ADontShowClickKeepsTheNoticeAwayOnTheNextRun) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    const std::filesystem::path notices = temp / "notices.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // publish command reads it. The notice "welcome" comes first and has the larger priority; it
    // is the one the first click has to meet.
    std::ofstream(notices) << R"({"notices": [
        {"noticeId": "welcome", "titleKey": "Welcome", "contentKey": "Hello",
         "startDate": "2026;01;01;00;00", "endDate": "2099;12;31;24;00", "priority": 2},
        {"noticeId": "event", "titleKey": "Event", "contentKey": "Gold",
         "startDate": "2026;01;01;00;00", "endDate": "2099;12;31;24;00", "priority": 1}]})";
    std::ostringstream out, err;
    ASSERT_EQ(RunServerNoticesCommand(
                  {"server", "notices", "publish", notices.string(), "--data-dir", data.string()},
                  out, err),
              0)
        << err.str();

    // The first notice is on screen from about 3.5 s; the click lands on its don't-show
    // button (the centre of a 1280 x 720 screen, 56 canvas units down).
    const std::filesystem::path replay = temp / "dontshow.replay";
    // The centre is at y 360, and 56 canvas units at two pixels each add 112, giving 472. Down and
    // up are 0.05 s apart, about three frames at 64 frames per second. The 512 frames last 8 s,
    // leaving time for the next notice to appear.
    std::ofstream(replay) << "4.60 pointer down 640 472\n4.65 pointer up 640 472\n";
    engine::testing::ProgramOutcome first = RunHeadlessProgram(
        temp,
        {"--sign-in", "--frames", "512", "--data-dir", data.string(), "--replay", replay.string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(
        Has(first.err, "[NoticeSystemManager] Successfully fetched 2 notices from server."));
    EXPECT_TRUE(
        Has(first.err, "[NoticeSystemManager] Notice hidden for good (Don't show): welcome"));
    // Hiding the first notice must bring up the second within the same run.
    EXPECT_TRUE(Has(first.err, "[NoticeView] Show() called. noticeId=event"));
    auto save = nlohmann::json::parse(ReadFileBytes(data / "gameSave.json"));
    // Compares the whole array, so "event", shown but never dismissed, must not be saved as well.
    EXPECT_EQ(save["meta"]["dontShowNoticeIds"], nlohmann::json::array({"welcome"}));

    // The next run shows only the other one, and a tap on the dimmed background closes it.
    const std::filesystem::path tap = temp / "tap.replay";
    // This point is 540 pixels left of the centre and 290 below it, away from the button clicked
    // in the first run.
    std::ofstream(tap) << "4.60 pointer down 100 650\n4.65 pointer up 100 650\n";
    engine::testing::ProgramOutcome second = RunHeadlessProgram(
        temp,
        {"--sign-in", "--frames", "384", "--data-dir", data.string(), "--replay", tap.string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Still two: the server keeps sending the hidden notice, and it is the saved id that keeps it
    // off the screen.
    EXPECT_TRUE(
        Has(second.err, "[NoticeSystemManager] Successfully fetched 2 notices from server."));
    EXPECT_FALSE(Has(second.err, "[NoticeView] Show() called. noticeId=welcome"));
    EXPECT_TRUE(Has(second.err, "[NoticeView] Show() called. noticeId=event"));
    EXPECT_TRUE(Has(second.err,
                    "[NoticeDimClickCloser] OnPointerClick() called. "
                    "noticeView=NoticePopups, eventData=present, clickedObject=Panel"));
    // A background tap is logged with the same reason as the close button, not as a don't-show.
    EXPECT_TRUE(Has(second.err, "[NoticeSystemManager] Notice closed (Close button): event"));
}

}  // namespace
}  // namespace tessera
