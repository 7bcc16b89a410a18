#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/util/result.h"

namespace engine {

// Replaces `target` with `bytes` so that a reader (or the next launch, after a crash
// or power loss) sees either the old file or the new one, never a torn mix: writes a
// temporary file of a name no other write uses ("<target>.tmp.XXXXXX", made like
// mkstemp in the target's folder, so two writers of one file never truncate each
// other's), flushes it to disk, then renames it over the target. On failure the
// temporary file is removed and the old file is left byte-identical. Creates the
// target's missing parent folders. Inside a scratch folder (scratch_folder.h) the flush
// and the folder sync are skipped; the rename still makes the replace atomic.
Result<void> WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// The syncs to disk (a file's flush or its folder's) WriteFileAtomic has asked for since
// the program started, from any thread: for tests and benchmarks that count them.
uint64_t AtomicWriteSyncCount();

// "<target>.tmp": how every temporary name of a write to `target` begins.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Whether `candidate` is (by its name) a temporary file of a write to `target`: one a
// crash left behind, or one another writer is filling right now.
bool IsAtomicTempOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

}  // namespace engine
