/*
 * Keeps a process-wide list of marked folders and tells whether a path lies below one of them.
 * Paths are normalized both when stored and when looked up, so the comparison is purely on their
 * text and never touches the disk. ScratchFolderMark ties a mark to a scope.
 */
#include "engine/util/scratch_folder.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Saves may be written from worker threads while the app marks or unmarks.
struct ScratchFolders {
    std::mutex mutex;
    // May hold duplicates: each mark adds an entry and each unmark removes one, so a folder marked
    // twice stays marked until the second unmark.
    std::vector<std::filesystem::path> folders;
};

ScratchFolders& Registry() {
    static ScratchFolders registry;
    return registry;
}

// Symbolic links are not resolved and relative paths are not made absolute, so a relative path
// does not match an absolute folder.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // "/tmp/a/" and "/tmp/a" name one folder; the trailing empty component would
    // otherwise have to match a file name.
    if (!normal.empty() && !normal.has_filename()) normal = normal.parent_path();
    return normal;
}

// Compares whole components: "/tmp/a" contains "/tmp/a/x", but neither "/tmp/ab" nor "/tmp/a"
// itself.
bool Contains(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto [inFolder, inFile] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return inFolder == folder.end() && inFile != file.end();
}

}  // namespace

void MarkScratchFolder(const std::filesystem::path& folder) {
    // An empty path has no components to mismatch, so once stored it would contain every non-empty
    // path.
    if (folder.empty()) return;
    ScratchFolders& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.folders.push_back(Normal(folder));
}

void UnmarkScratchFolder(const std::filesystem::path& folder) {
    ScratchFolders& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = std::find(registry.folders.begin(), registry.folders.end(), Normal(folder));
    if (it != registry.folders.end()) registry.folders.erase(it);
}

bool IsInScratchFolder(const std::filesystem::path& file) {
    ScratchFolders& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (registry.folders.empty()) return false;
    std::filesystem::path normal = Normal(file);
    return std::any_of(
        registry.folders.begin(), registry.folders.end(),
        [&](const std::filesystem::path& folder) { return Contains(folder, normal); });
}

ScratchFolderMark::ScratchFolderMark(std::filesystem::path folder) : folder_(std::move(folder)) {
    MarkScratchFolder(folder_);
}

ScratchFolderMark::~ScratchFolderMark() {
    UnmarkScratchFolder(folder_);
}

}  // namespace engine
