#pragma once

#include <filesystem>
#include <string_view>

#include "engine/util/result.h"

namespace engine {

// Replaces `target` with `bytes` so that a reader (or the next launch, after a crash
// or power loss) sees either the old file or the new one, never a torn mix: writes
// "<target>.tmp", flushes it to disk, then renames it over the target. On failure the
// temporary file is removed and the old file is left byte-identical. Creates the
// target's missing parent folders.
Result<void> WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// "<target>.tmp": the name the file has while it is being written.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

}  // namespace engine
