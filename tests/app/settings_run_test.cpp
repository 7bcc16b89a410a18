// The settings and the language from outside: a replay that switches the music off, the
// switch kept by the next start (also after a kill), the language of a start, and the
// settings popup drawn in Japanese and Chinese with every glyph present.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/json_record.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

using engine::testing::ReadFileBytes;
using engine::testing::RunHeadlessProgram;
using engine::testing::TempFolder;

// Escape opens the settings; the keys' focus starts on the music switch, so Enter flips it.
constexpr const char* kMusicOffReplay =
    "1.00 key Escape down\n"
    "1.05 key Escape up\n"
    "1.60 key Enter down\n"
    "1.65 key Enter up\n";

// What one finished run left behind. The summary stays null when the program wrote none, which the
// error cases check for.
struct ProgramRun {
    int exitCode = -1;
    std::string err;
    engine::Json summary;
};

ProgramRun RunWith(const TempFolder& temp, const std::filesystem::path& data,
                   std::vector<std::string> args) {
    std::filesystem::create_directories(data);
    // Several runs share one temporary folder, so the old summary must go first; otherwise a start
    // that fails would appear to have written the summary of the run before it.
    std::filesystem::remove(temp / "summary.json");
    args.insert(args.end(),
                {"--data-dir", data.string(), "--summary-json", (temp / "summary.json").string()});
    engine::testing::ProgramOutcome outcome = RunHeadlessProgram(temp, args);
    ProgramRun run{outcome.exitCode, outcome.err, nullptr};
    std::string text = ReadFileBytes(temp / "summary.json");
    // Empty text is parsed as null, and text that does not parse leaves the null set above, so a
    // missing or broken summary never throws here.
    if (auto parsed = engine::ParseJson(text.empty() ? "null" : text)) run.summary = parsed.value();
    return run;
}

std::filesystem::path WriteReplay(const TempFolder& temp, const char* text) {
    std::filesystem::path file = temp / "settings.replay";
    std::ofstream(file) << text;
    return file;
}

// Needs a summary with the audio groups in it, so callers assert the exit code before they read
// the level.
double BgmDb(const engine::Json& summary) {
    return summary["audio"]["groups"]["BGMVolume"]["dB"].get<double>();
}

TEST(SettingsRunTest, EscapeAndEnterSwitchTheMusicOffAndTheNextStartIsMuted) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    // The run has to last beyond 1.65 s, the time of the last key in the replay, or the switch
    // would not be flipped before the summary is written.
    ProgramRun first = RunWith(
        temp, data, {"--frames", "192", "--replay", WriteReplay(temp, kMusicOffReplay).string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(BgmDb(first.summary), -80) << first.summary["audio"].dump();
    // The popup is still open at the end, so Enter acted on the switch and did not close it.
    EXPECT_EQ(first.summary["popupStack"], engine::Json::array({"SettingsPopup"}));
    EXPECT_NE(first.err.find("[Settings] music off"), std::string::npos) << first.err;

    // The same data folder without a replay: the muted level can only come from what the first run
    // stored.
    ProgramRun second = RunWith(temp, data, {"--frames", "8"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(BgmDb(second.summary), -80) << second.summary["audio"].dump();
    EXPECT_EQ(second.summary["audio"]["groups"]["BGMVolume"]["muted"], true);
}

// SIGKILL cannot be caught, so no quit path runs and the setting must already be on disk when the
// kill arrives. Half a second is the time the program gets to store it.
TEST(SettingsRunTest, ASwitchSurvivesAKillHalfASecondAfterIt) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    const std::filesystem::path err = temp / "killed.txt";
    // Ten hours of game time: a fast build runs 600 s in well under the half second it must
    // still be running for; the kill ends it long before.
    pid_t child = engine::testing::StartProgram(
        err, {"--headless", "--seconds", "36000", "--data-dir", data.string(), "--replay",
              WriteReplay(temp, kMusicOffReplay).string()});
    ASSERT_GT(child, 0);
    bool switched = false;
    // Polls the log every 50 ms for at most 600 rounds, about 30 seconds, so a program that never
    // flips the switch fails the test and does not hang it.
    for (int i = 0; i < 600 && !switched; ++i) {
        switched = ReadFileBytes(err).find("[Settings] music off") != std::string::npos;
        if (!switched) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (switched) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Asserted only after the kill and the wait, so a failure here leaves no child process
    // running.
    ASSERT_TRUE(switched) << ReadFileBytes(err);
    // Proves that the program was still running when the kill came. Had it ended by itself, it
    // could have saved the setting on a normal exit and the test would show nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    ProgramRun next = RunWith(temp, data, {"--frames", "8"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(BgmDb(next.summary), -80) << next.summary["audio"].dump();
}

TEST(SettingsRunTest, TheLocaleOfAStartAndItsErrors) {
    TempFolder temp;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* locale;  // null: no summary
        const char* err;
    };
    // The cases share one data folder, and the one without a language runs first, while the folder
    // is still new. "zh_tw" must come out as "zh-TW". In the last case RunWith puts "--data-dir"
    // right behind the bare flag, and that must not be taken for the language code.
    for (const Case& c : {Case{{}, 0, "ko-KR", ""},
                          Case{{"--locale", "fr-FR"}, 0, "fr-FR", "[Locale] playing in fr-FR"},
                          Case{{"--locale", "zh_tw"}, 0, "zh-TW", ""},
                          Case{{"--locale", "xx-XX"}, 2, nullptr, "--locale: no language 'xx-XX'"},
                          Case{{"--locale"}, 2, nullptr, "--locale needs a language code"}}) {
        SCOPED_TRACE(c.args.empty() ? "none" : c.args.back());
        ProgramRun run = RunWith(temp, temp / "data", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.locale)
            EXPECT_EQ(run.summary["locale"], c.locale);
        else
            EXPECT_TRUE(run.summary.is_null());
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// Each language gets its own folder, so no setting carries over. The replay only presses Escape,
// which leaves the popup open for the screenshot.
TEST(SettingsRunTest, TheSettingsPopupDrawsJapaneseAndChineseWithEveryGlyph) {
    for (const char* locale : {"ja-JP", "zh-TW"}) {
        SCOPED_TRACE(locale);
        TempFolder temp;
        const std::filesystem::path shot = temp / "settings.png";
        ProgramRun run = RunWith(
            temp, temp / "data",
            {"--locale", locale, "--frames", "160", "--screenshot", shot.string(), "--replay",
             WriteReplay(temp, "1.00 key Escape down\n1.05 key Escape up\n").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.summary["locale"], locale);
        EXPECT_EQ(run.summary["popupStack"], engine::Json::array({"SettingsPopup"}));
        EXPECT_EQ(run.summary["missingGlyphs"], 0) << run.err;
        // A low bar that only rules out an empty or cut-off picture; the glyph count above is the
        // real check.
        EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    }
}

}  // namespace
}  // namespace tessera
