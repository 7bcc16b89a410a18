#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/save/dormant/cancellation_token.h"
#include "engine/core/task.h"
#include "engine/util/result.h"

// A cancellable variant of the atomic save-file write, kept beside the one the save system
// uses (engine::WriteFileAtomic); nothing calls it. It writes `tmpPath`, then renames it over
// `path`, so a reader sees the old file or the new one, never a torn mix.
//
// Unlike WriteFileAtomic it leaves the temporary file in place when it fails or is cancelled,
// and creates no missing folders.
class LocalSaveWriter {
  public:
    static constexpr size_t kChunkBytes = 8192;

    explicit LocalSaveWriter(std::string targetPath);

    std::string path;     // the target file
    std::string tmpPath;  // `path` + ".tmp"

    // Writes `bytes` to `tmpPath` in kChunkBytes pieces, checking `cancellation` before each
    // piece and once more before the rename, then moves `tmpPath` onto `path` (replacing it,
    // without a backup, when it exists). The work is done inside this call, so the task is
    // already complete when it returns; the task form keeps callers ready for a writer that
    // works in the background. A cancelled write fails too: the caller tells the two apart by
    // its own token.
    engine::Task<engine::Result<void>> WriteAsync(std::string_view bytes,
                                                  CancellationToken cancellation = {}) const;

  private:
    engine::Result<void> Write(std::string_view bytes, const CancellationToken& cancellation) const;
};
