// The line a headless run leaves on stderr: its wall time, its real-time multiple and what
// it drew, which is nothing unless a screenshot asks for the last frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

struct Output {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Output RunHeadless(const engine::testing::TempFolder& temp, const std::string& more) {
    std::string command = std::string("'") + TESSERA_BINARY +
                          "' --headless --seed 3 --frames 128 --data-dir '" + temp.Path().string() +
                          "' " + more + " > '" + (temp / "out.txt").string() + "' 2> '" +
                          (temp / "err.txt").string() + "'";
    Output output;
    int status = std::system(command.c_str());
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.out = engine::testing::ReadFileBytes(temp / "out.txt");
    output.err = engine::testing::ReadFileBytes(temp / "err.txt");
    return output;
}

TEST(HeadlessTimingLineTest, StderrCarriesTheTimingLineAndOnlyAScreenshotDrawsAFrame) {
    struct Case {
        std::string more;
        std::string drawn;
    };
    // Without a screenshot the run keeps the recording renderer, which counts every call.
    const std::vector<Case> cases = {
        {"", "0, draw calls: 0"},
        {"--autoplay", "0, draw calls: 0"},
        {"--screenshot SHOT", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        engine::testing::TempFolder temp;
        std::string more = c.more;
        if (auto at = more.find("SHOT"); at != std::string::npos)
            more.replace(at, 4, "'" + (temp / "shot.png").string() + "'");
        Output run = RunHeadless(temp, more);
        ASSERT_EQ(run.exitCode, 0) << run.err;

        const std::regex line(
            "(^|\n)tessera: 2\\.00 s of game time in [0-9]+\\.[0-9]{3} s of wall time, "
            "[0-9]+x real time, frames drawn: " +
            c.drawn + "\n");
        EXPECT_TRUE(std::regex_search(run.err, line)) << run.err;
        // Standard output keeps its lines as they were, free of anything that varies.
        EXPECT_EQ(run.out.find("wall time"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.rfind("tessera: headless run of 128 frames, 2.00 s of game time", 0), 0u)
            << run.out;
        if (c.drawn == "1") {
            std::string png = engine::testing::ReadFileBytes(temp / "shot.png");
            EXPECT_EQ(png.substr(1, 3), "PNG");
        }
    }
}

}  // namespace
}  // namespace tessera
