#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "engine/util/random.h"
#include "fuzz/save_document_load_check.h"
#include "tests/support/temp_folder.h"

// The fuzzer's own check over its seed corpus and over every input it has been caught
// on, so that a fixed case stays fixed without a fuzzing build. The folders are listed
// when the test runs: a reproducer dropped into the regressions folder is covered from
// the next run on, with no rebuild.

namespace {

const std::filesystem::path kFuzzDir = TESSERA_FUZZ_DIR;

// Every input file of the folder, in name order; hidden files (.gitkeep) are not inputs.
std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> inputs;
    if (!std::filesystem::is_directory(folder)) return inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

void ExpectAllPass(const std::vector<std::filesystem::path>& inputs) {
    // The repairs draw a seed; a fixed source keeps each run the same.
    engine::Xorshift128 random(1);
    engine::ScopedRandomSource scope(random);
    engine::LogCapture quiet(engine::LogCapture::Silent);
    for (const std::filesystem::path& input : inputs) {
        // Named before the check, so that a crash inside it shows which input it was.
        std::printf("checking %s\n", input.filename().c_str());
        std::fflush(stdout);
        std::optional<std::string> broken =
            CheckSaveDocumentLoad(engine::testing::ReadFileBytes(input));
        EXPECT_EQ(broken, std::nullopt) << input;
    }
}

TEST(SaveDocumentFuzzCorpus, SeedsPassTheLoadChecks) {
    std::vector<std::filesystem::path> seeds = InputsIn(kFuzzDir / "corpus" / "save_document");
    ASSERT_FALSE(seeds.empty()) << "no seed inputs in " << kFuzzDir / "corpus" / "save_document";
    ExpectAllPass(seeds);
}

TEST(SaveDocumentFuzzCorpus, RegressionsPassTheLoadChecks) {
    ExpectAllPass(InputsIn(kFuzzDir / "regressions" / "save_document"));
}

}  // namespace
