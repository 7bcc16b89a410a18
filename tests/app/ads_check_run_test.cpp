// `--ads-check` in a headless run: the checker drives one ad through the local ad network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

using engine::testing::RunHeadlessProgram;
using engine::testing::TempFolder;

// Both cases request the same rewarded ad; they differ only in the services file, so the log shows
// what the fill rate changes.
TEST(AdsCheckRunTest, TheCheckerLoadsShowsAndClosesItsAdOrLogsFailedLoads) {
    TempFolder temp;
    // A fill rate of 0 makes the local network answer each load with "No fill".
    std::ofstream(temp / "nofill.json") << R"({"ads": {"fillRate": 0}})";
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        // Other log lines may stand between these.
        std::vector<std::string> lines;  // in this order in the log
    };
    const Case cases[] = {
        {"shown",
         {},
         {"[AdsChecker] ShopMcReroll/Rewarded: Rewarded Loaded",
          "[AdsChecker] ShopMcReroll/Rewarded: Rewarded Shown",
          "[AdsRevenue] source=admob, placement=ShopMcReroll, format=Rewarded, value=1500 USD, "
          "precision=Estimated",
          "[AdsChecker] ShopMcReroll/Rewarded: Rewarded Closed"}},
        {"no fill",
         {"--services", (temp / "nofill.json").string()},
         {"[AdsChecker] ShopMcReroll/Rewarded: Rewarded Load Failed: No fill",
          "[AdsChecker] ShopMcReroll/Rewarded: Rewarded Load Failed: No fill",
          "[AdsChecker] ShopMcReroll/Rewarded: Rewarded Load Failed: No fill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A data folder per case keeps what the first run saves out of the second.
        const std::filesystem::path data = temp / "data" / c.name;
        std::filesystem::create_directories(data);
        // Headless runs advance 64 frames a second (the replay tests count 192 for 3 seconds), so
        // 768 frames are 12 seconds, time enough for three failed loads.
        std::vector<std::string> args = {"--sign-in",   "--frames",   "768",
                                         "--ads-check", "Rewarded",   "ShopMcReroll",
                                         "--ads-show",  "--data-dir", data.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        engine::testing::ProgramOutcome run = RunHeadlessProgram(temp, args);
        // An ad that fails to load is logged and does not fail the run, so both cases expect 0.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            at = run.err.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.err;
            // The next search starts behind this match. Without that step, a single "No fill" line
            // in the log would satisfy all three identical entries of the second case.
            at += line.size();
        }
    }
}

}  // namespace
}  // namespace tessera
