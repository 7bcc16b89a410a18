#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/util/result.h"

namespace engine {

// The app's persistent data folder (saves, preferences, the local backend's files).
// Every path handed in is relative to the root and is checked first: absolute paths
// and any ".." component are refused, so names that come from outside (a cloud
// record, a command line) can never reach a file outside the folder. The folder is
// created on the first write.
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Root / relative, or an InvalidArgument error for an empty, absolute or
    // escaping path (or one naming the root itself).
    Result<std::filesystem::path> Resolve(const std::filesystem::path& relative) const;

    bool Exists(const std::filesystem::path& relative) const;

    // The whole file. A missing file is a NotFound error.
    Result<std::string> ReadText(const std::filesystem::path& relative) const;

    // See WriteFileAtomic: the old file survives any failure byte for byte.
    Result<void> WriteAtomic(const std::filesystem::path& relative, std::string_view bytes) const;

    // Renames a file or folder, replacing a file at `to`. A missing `from` is NotFound.
    Result<void> Move(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Copies a file (written atomically) or a whole folder, replacing what is at `to`.
    Result<void> Copy(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Removes a file or a folder with its contents; nothing to remove is a success.
    Result<void> Delete(const std::filesystem::path& relative) const;
    Result<void> CreateDirectories(const std::filesystem::path& relative) const;

  private:
    std::filesystem::path root_;
};

// $XDG_DATA_HOME/tessera, else $HOME/.local/share/tessera (a relative XDG_DATA_HOME
// is ignored, as the XDG rules ask); "tessera-data" in the working folder when
// neither is set.
std::filesystem::path DefaultDataFolderPath();

}  // namespace engine
