#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/log.h"
#include "engine/util/random.h"
#include "fuzz/command_line_parse_check.h"
#include "fuzz/content_database_load_check.h"
#include "fuzz/replay_script_parse_check.h"
#include "fuzz/save_document_load_check.h"
#include "fuzz/save_file_load_check.h"
#include "fuzz/tile_map_load_check.h"
#include "tests/support/temp_folder.h"

// Each fuzzer's own check over its seed corpus and over every input it has been caught on,
// so that a fixed case stays fixed without a fuzzing build. The folders are listed when the
// test runs: a reproducer dropped into fuzz/regressions/<harness>/ is covered from the next
// run on, with no rebuild.

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = TESSERA_FUZZ_DIR;

using Check = std::function<std::optional<std::string>(std::string_view)>;

// Every input file of the folder, in name order; hidden files (.gitkeep) are not inputs.
std::vector<fs::path> InputsIn(const fs::path& folder) {
    std::vector<fs::path> inputs;
    if (!fs::is_directory(folder)) return inputs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The check a harness runs on one input, with what it needs around it.
class FuzzCorpusTest : public ::testing::TestWithParam<std::string> {
  protected:
    Check MakeCheck() {
        const std::string& harness = GetParam();
        if (harness == "save_document") {
            return [this](std::string_view text) {
                if (auto broken = CheckSaveDocumentLoad(text)) return broken;
                return CheckSaveFileLoad(text, folder_.Path());
            };
        }
        if (harness == "replay_script") return CheckReplayScriptParse;
        if (harness == "command_line") return CheckCommandLineParse;
        if (harness == "tile_map") {
            auto check = std::make_shared<TileMapLoadCheck>(
                folder_.Path(), fs::path(TESSERA_DATA_DIR) / "world/rooms/tilesets");
            return [check](std::string_view text) { return check->Check(text); };
        }
        auto check = std::make_shared<ContentDatabaseLoadCheck>(TESSERA_DATA_DIR);
        EXPECT_EQ(check->setupProblem(), "");
        return [check](std::string_view text) { return check->Check(text); };
    }

    void ExpectAllPass(const std::vector<fs::path>& inputs) {
        // The repairs draw a seed; a fixed source keeps each run the same.
        engine::Xorshift128 random(1);
        engine::ScopedRandomSource scope(random);
        engine::LogCapture quiet(engine::LogCapture::Silent);
        Check check = MakeCheck();
        for (const fs::path& input : inputs) {
            // Named before the check, so that a crash inside it shows which input it was.
            std::printf("checking %s\n", input.filename().c_str());
            std::fflush(stdout);
            EXPECT_EQ(check(engine::testing::ReadFileBytes(input)), std::nullopt) << input;
        }
    }

    engine::testing::TempFolder folder_;
};

TEST_P(FuzzCorpusTest, SeedsPassTheChecks) {
    const fs::path folder = kFuzzDir / "corpus" / GetParam();
    std::vector<fs::path> seeds = InputsIn(folder);
    ASSERT_FALSE(seeds.empty()) << "no seed inputs in " << folder;
    ExpectAllPass(seeds);
}

TEST_P(FuzzCorpusTest, RegressionsPassTheChecks) {
    ExpectAllPass(InputsIn(kFuzzDir / "regressions" / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzCorpusTest,
                         ::testing::Values("save_document", "replay_script", "command_line",
                                           "tile_map", "content_database"),
                         [](const auto& c) { return std::string(c.param); });

TEST(CommandLineWordsTest, EverySpaceAndLineBreakEndsAWord) {
    struct Case {
        std::string_view text;
        std::vector<std::string> words;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"--headless", {"--headless"}},
             Case{"--frames 10\n--headless", {"--frames", "10", "--headless"}},
             Case{"--log  x", {"--log", "", "x"}},
             Case{" ", {"", ""}},
         }) {
        EXPECT_EQ(SplitCommandLineWords(c.text), c.words) << c.text;
    }
}

}  // namespace
