/*
 * Plays two headless launches over a folder that holds the given bytes as its save file, and
 * reports the first rule they break. CheckSaveFileLoad prepares and clears the folder around
 * CheckLaunches, which writes the bytes, runs both launches and compares their results with what
 * lies on disk. RunLaunch boils a launch down to a Launch record drawn from its captured log and
 * its final document. The order matters: the second launch opens whatever the first one's
 * checkpoint left.
 */
#include "fuzz/save_file_load_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/save/game_save_data.h"
#include "core/save/save_json.h"
#include "core/save/save_load_data_manager.h"
#include "core/save/save_mode.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSaveFile = SaveLoadDataManager::kSaveFileName;

// Binary mode keeps line endings as they are, since the result is compared byte for byte. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Empty(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        fs::remove_all(entry.path(), ignored);
}

// Files of the folder but the save and the preference store, by name.
std::vector<fs::path> OtherFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name != kSaveFile && name != engine::Application::kPreferencesFile)
            files.push_back(entry.path());
    }
    return files;
}

// Empty text counts as blank too. Such a file may go unloaded without a copy being kept, as it
// holds nothing of the player's.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

struct Launch {
    bool loaded = false;  // the file was read as the document
    bool errorLogged = false;
    bool warningLogged = false;
    size_t lines = 0;
    size_t longestLine = 0;
    std::string document;  // the written form of the document at quit
};

// One start of the program that opens saving, checkpoints at once and quits.
Launch RunLaunch(const fs::path& saveFile) {
    Launch launch;
    // Declared outside the inner block so that it outlives the runtime: lines logged during setup
    // and shutdown are captured as well.
    engine::LogCapture log(engine::LogCapture::Silent);
    {
        engine::NullPlatform platform;
        engine::Runtime runtime(platform);
        SaveLoadDataManager& save =
            runtime.CreateGameObject("SaveLoadDataManager").AddComponent<SaveLoadDataManager>();
        save.InitializeFromLocal();
        save.SaveCheckpoint(SaveMode::MetaOnly, true);
        // Must be read inside the block, because `save` refers to a component that goes away with
        // the runtime.
        launch.document = WriteGameSaveDataIndented(save.CurrentGameData());
    }
    // Loading is recognised by this log text alone, so the manager's message and this one must
    // change together, path included.
    launch.loaded =
        log.Contains(engine::LogLevel::Info, "[SaveLoad] Loaded from " + saveFile.string());
    for (const engine::LogEntry& entry : log.Entries()) {
        // Anything at Error or above sets the error flag, while only the exact Warning level sets
        // the warning flag, so an error is not counted twice.
        launch.errorLogged = launch.errorLogged || entry.level >= engine::LogLevel::Error;
        launch.warningLogged = launch.warningLogged || entry.level == engine::LogLevel::Warning;
        ++launch.lines;
        launch.longestLine = std::max(launch.longestLine, entry.message.size());
    }
    return launch;
}

// A launch's log stays readable whatever the file holds: a few lines per field, then a count,
// and no value quoted whole. Generous against what a launch logs today (a few dozen lines at
// most, none longer than an excerpt, a fixed text and two paths).
std::optional<std::string> CheckLogBounds(const char* which, const Launch& launch,
                                          const fs::path& saveFile) {
    constexpr size_t kMaxLines = 400;
    // The save path may appear twice in a line, so the limit grows with it: a path of 40 bytes
    // allows kMaxLineBytes + 280.
    const size_t maxLineBytes = BoundedSaveLog::kMaxLineBytes + 200 + 2 * saveFile.string().size();
    if (launch.lines > kMaxLines)
        return std::string(which) + " launch logged " + std::to_string(launch.lines) + " lines";
    if (launch.longestLine > maxLineBytes)
        return std::string(which) + " launch logged a line of " +
               std::to_string(launch.longestLine) + " bytes";
    return std::nullopt;
}

std::optional<std::string> CheckLaunches(std::string_view text, const fs::path& folder) {
    const fs::path saveFile = folder / kSaveFile;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the launch opens it.
    std::ofstream(saveFile, std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));

    const Launch first = RunLaunch(saveFile);
    if (auto broken = CheckLogBounds("the first", first, saveFile)) return broken;
    if (first.errorLogged && first.loaded)
        return std::string("the first launch loaded the file but logged an error");
    std::vector<fs::path> others = OtherFiles(folder);
    // One other file is allowed, the copy kept aside, and it must match the input exactly even
    // when the launch also loaded the save.
    if (others.size() > 1)
        return "the first launch left " + std::to_string(others.size()) + " other files, " +
               others[0].filename().string() + " and " + others[1].filename().string();
    const bool keptAside = others.size() == 1;
    if (keptAside && ReadBytes(others[0]) != text)
        return others[0].filename().string() + " does not hold the file as it was";
    if (!first.loaded && !keptAside && !IsBlank(text))
        return std::string("the file was neither loaded nor kept aside");
    if (!fs::is_regular_file(saveFile)) return std::string("the checkpoint wrote no save file");
    if (ReadBytes(saveFile) != first.document)
        return std::string("the save file does not hold the document of the checkpoint");

    const Launch second = RunLaunch(saveFile);
    if (!second.loaded) return std::string("the second launch did not load the written file");
    // The first launch may warn, since it may have repaired bad input. The file it wrote should
    // need no repair, so here a warning counts as a fault.
    if (second.errorLogged || second.warningLogged)
        return std::string("the second launch logged a warning or an error");
    if (auto broken = CheckLogBounds("the second", second, saveFile)) return broken;
    // The folder is not emptied between launches, so a copy kept aside by the first is still there
    // and the count must stay equal.
    if (OtherFiles(folder).size() != others.size())
        return std::string("the second launch left a file beside the save");
    if (second.document != first.document)
        return std::string("the second launch changed the document it loaded");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckSaveFileLoad(std::string_view text, const fs::path& folder) {
    Empty(folder);
    // The launches find their data folder through this setting, so it comes before them.
    // CheckLaunches returns early on a fault, but the reset and the second emptying still follow
    // here.
    engine::Application::Configure(folder);
    std::optional<std::string> broken = CheckLaunches(text, folder);
    engine::Application::Reset();
    Empty(folder);
    return broken;
}
