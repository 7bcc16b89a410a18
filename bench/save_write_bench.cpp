// One save write as the game makes it: the document serialized, checked against the limits
// the next launch reads with, then written through a temporary file, flushed to disk and
// renamed over the old one. The syncs are in: this is the cost of a save to a real data
// folder. The same write into a scratch folder (a headless run's own temporary one) skips
// the syncs; "serialize_us" is the part of either spent before the file is touched.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/save/game_save_data.h"
#include "core/save/save_json.h"
#include "engine/util/atomic_file.h"
#include "engine/util/scratch_folder.h"

namespace {

void RunSaveWrites(benchmark::State& state, bool scratch) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessera-save-bench-" + std::to_string(getpid()) + (scratch ? "-scratch" : ""));
    std::filesystem::create_directories(folder);
    std::optional<engine::ScratchFolderMark> mark;
    if (scratch) mark.emplace(folder);
    const std::filesystem::path target = folder / "gameSave.json";
    const GameSaveData data = CreateDefaultGameData();
    size_t bytes = 0;
    std::chrono::steady_clock::duration serializing{};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string text = WriteGameSaveDataIndented(data);
        const bool fits = static_cast<bool>(CheckSaveTextLimits(text));
        serializing += std::chrono::steady_clock::now() - t0;
        if (!fits || !engine::WriteFileAtomic(target, text)) {
            state.SkipWithError("the save could not be written");
            break;
        }
        bytes = text.size();
    }
    if (state.iterations() > 0)
        state.counters["serialize_us"] =
            std::chrono::duration<double, std::micro>(serializing).count() /
            double(state.iterations());
    state.counters["bytes"] = double(bytes);
    mark.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace

static void BM_SaveWrite(benchmark::State& state) {
    RunSaveWrites(state, false);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

static void BM_SaveWriteScratchFolder(benchmark::State& state) {
    RunSaveWrites(state, true);
}
BENCHMARK(BM_SaveWriteScratchFolder)->Unit(benchmark::kMicrosecond);
