#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessera {

// Checks of the files and folders a command line names, made before the run starts so a bad
// path ends the program at once with a reason (exit 2) instead of hanging on a FIFO, writing
// over a device or failing every save late. Each returns the problem, or "" when the path is fit.

// A file the run reads (--replay): it must exist and be a regular file.
std::string CheckInputFile(std::string_view option, const std::filesystem::path& file);

// A file the run writes (--log, --screenshot, --summary-json): its folder must exist, and
// what is already there must be a regular file (never a device, FIFO or folder).
std::string CheckOutputFile(std::string_view option, const std::filesystem::path& file);

// The folder for saves and settings (--data-dir): it must exist or be creatable under an
// existing folder, and accept a file. Writability is tried by writing, not read from mode bits:
// as root every mode bit is granted, yet /proc or a read-only mount still refuse.
// Creates the folder when it is missing.
std::string PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace tessera
