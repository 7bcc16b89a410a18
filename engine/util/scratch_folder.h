#pragma once

#include <filesystem>

namespace engine {

// Folders a run made for itself and deletes at exit. Files in them keep their atomic
// replace (a reader never sees a torn file) but skip the syncs to disk: a sync costs far
// more than the write, and it guards data against a power loss that the folder does not
// survive anyway. A folder somebody named (a --data-dir) is never one of them.
void MarkScratchFolder(const std::filesystem::path& folder);
void UnmarkScratchFolder(const std::filesystem::path& folder);
// Whether `file` lies inside a marked folder, by its path's components (no file-system
// look-ups, so "/tmp/ab/x" is not inside "/tmp/a").
bool IsInScratchFolder(const std::filesystem::path& file);

// Marks a folder for as long as the mark lives.
class ScratchFolderMark {
  public:
    explicit ScratchFolderMark(std::filesystem::path folder);
    ~ScratchFolderMark();
    ScratchFolderMark(const ScratchFolderMark&) = delete;
    ScratchFolderMark& operator=(const ScratchFolderMark&) = delete;

  private:
    std::filesystem::path folder_;
};

}  // namespace engine
