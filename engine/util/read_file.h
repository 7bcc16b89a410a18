#pragma once

#include <filesystem>
#include <string>

#include "engine/util/result.h"

namespace engine {

// The whole file, byte for byte. A missing file is a NotFound error, so callers can
// tell "nothing saved yet" from "cannot read"; a folder is an ordinary error.
Result<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
