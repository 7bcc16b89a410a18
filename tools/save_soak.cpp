// The two halves of the kill -9 soak of the save file (driven by tools/save-soak):
//
//   save_soak FOLDER [SECONDS]   writes FOLDER/gameSave.json over and over, as fast as it
//                                can, through the game's atomic write, until killed (or
//                                after SECONDS, 10 by default, so a lost writer stops)
//   save_soak --check FILE       exits 0 when FILE is a whole document the writer wrote
//
// Each write grows the document by one item stack and one notice id, up to a few hundred
// (some tens of kilobytes), then starts small again, so that the file is replaced both by
// longer and by shorter text. The counts tie the document together: a torn file that
// still happened to be JSON would show as counts that disagree.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/save/game_save_data.h"
#include "core/save/save_json.h"
#include "engine/util/atomic_file.h"
#include "engine/util/log.h"

namespace {

constexpr std::string_view kSaveFileName = "gameSave.json";
constexpr int kLongestDocument = 400;  // item stacks before the document starts small again

int Usage() {
    std::fprintf(stderr,
                 "usage: save_soak FOLDER [SECONDS]\n"
                 "       save_soak --check FILE\n");
    return 2;
}

std::string NoticeId(int index) {
    return "notice-" + std::to_string(index);
}

ItemStackSave Stack(int index) {
    return ItemStackSave{.itemId = 1000 + index,
                         .quantity = index + 1,
                         .instanceId = "stack-" + std::to_string(index),
                         .seed = index * 7919,
                         .affixes = {}};
}

// The document of write number `writeNumber` holds `writeNumber % kLongestDocument`
// entries; deathCount says how many, runCount which write it was.
void Grow(GameSaveData& data, int writeNumber) {
    int entries = writeNumber % kLongestDocument;
    if (entries == 0) {
        data.inventory.items.clear();
        data.meta.viewedNoticeIds.clear();
    } else {
        data.inventory.items.push_back(Stack(entries - 1));
        data.meta.viewedNoticeIds.push_back(NoticeId(entries - 1));
    }
    data.meta.runCount = writeNumber;
    data.meta.deathCount = entries;
}

int Write(const std::filesystem::path& folder, double seconds) {
    const std::filesystem::path target = folder / kSaveFileName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    GameSaveData data = CreateDefaultGameData();
    for (int writeNumber = 1; std::chrono::steady_clock::now() < deadline; ++writeNumber) {
        Grow(data, writeNumber);
        engine::Result<void> written =
            engine::WriteFileAtomic(target, WriteGameSaveDataIndented(data));
        if (!written) {
            std::fprintf(stderr, "save_soak: write %d failed: %s\n", writeNumber,
                         written.error().message.c_str());
            return 1;
        }
    }
    return 0;
}

// Empty when the document is one the writer wrote, else what is wrong with it.
std::string Inconsistency(const GameSaveData& data) {
    const int entries = data.meta.deathCount;
    if (data.meta.runCount < 1 || entries != data.meta.runCount % kLongestDocument) {
        return "meta.deathCount " + std::to_string(entries) + " does not fit write number " +
               std::to_string(data.meta.runCount);
    }
    if (data.inventory.items.size() != size_t(entries) ||
        data.meta.viewedNoticeIds.size() != size_t(entries)) {
        return "expected " + std::to_string(entries) + " entries, found " +
               std::to_string(data.inventory.items.size()) + " item stacks and " +
               std::to_string(data.meta.viewedNoticeIds.size()) + " notice ids";
    }
    for (int i = 0; i < entries; ++i) {
        if (!(*data.inventory.items[size_t(i)] == Stack(i)))
            return "inventory.items[" + std::to_string(i) + "] is not the stack written there";
        if (data.meta.viewedNoticeIds[size_t(i)] != NoticeId(i))
            return "meta.viewedNoticeIds[" + std::to_string(i) + "] is not the id written there";
    }
    return {};
}

int Check(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "save_soak: %s: cannot open\n", file.c_str());
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = std::move(bytes).str();

    engine::LogCapture capture(engine::LogCapture::Silent);
    engine::Result<GameSaveData> read = ReadGameSaveData(text, file.string());
    if (!read) {
        std::fprintf(stderr, "save_soak: %s (%zu bytes) does not read: %s\n", file.c_str(),
                     text.size(), read.error().message.c_str());
        return 1;
    }
    for (const engine::LogEntry& entry : capture.Entries()) {
        if (entry.level >= engine::LogLevel::Warning) {
            std::fprintf(stderr, "save_soak: %s reads with a warning: %s\n", file.c_str(),
                         entry.message.c_str());
            return 1;
        }
    }
    if (std::string wrong = Inconsistency(read.value()); !wrong.empty()) {
        std::fprintf(stderr, "save_soak: %s is not a whole document: %s\n", file.c_str(),
                     wrong.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--check") return Check(argv[2]);
    if (argc < 2 || argc > 3 || std::string_view(argv[1]).starts_with("-")) return Usage();
    double seconds = 10;
    if (argc == 3) {
        char* end = nullptr;
        seconds = std::strtod(argv[2], &end);
        if (end == argv[2] || *end != '\0' || !(seconds > 0)) return Usage();
    }
    return Write(argv[1], seconds);
}
