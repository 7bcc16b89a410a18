#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/util/result.h"

// A save file that cannot be read may still hold the player's progress (a bad sector, a
// hand edit, a newer format), so it is never overwritten: it is renamed next to itself
// before anything else is written there, for support or a later version to recover.

// "<file>.corrupt-<UTC moment as yyyyMMddTHHmmssZ>", e.g.
// "gameSave.json.corrupt-20240501T093005Z".
std::filesystem::path UnreadableSaveName(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point moment);

// Renames `file` to its UnreadableSaveName; when that name is taken (two failures within
// one second) a "-2", "-3", ... follows it, so an earlier copy is never replaced. The
// result is the new path.
engine::Result<std::filesystem::path> SetUnreadableSaveAside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point moment);
