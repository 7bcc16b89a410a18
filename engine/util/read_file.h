#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/util/result.h"

namespace engine {

// The whole file, byte for byte. A missing file is a NotFound error, so callers can
// tell "nothing saved yet" from "cannot read"; a folder is an ordinary error.
Result<std::string> ReadFile(const std::filesystem::path& file);

// A file named from outside (a command-line option): only a regular file of at most
// `maxBytes` is read. It is opened without blocking and checked before any read, so a FIFO,
// which would wait for a writer that may never come, or a device, which could be read without
// end, is refused at once (InvalidArgument, as is a larger file). `what` names the file in the
// messages ("replay": "replay run.txt is not a regular file").
Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                    std::string_view what);

}  // namespace engine
