#pragma once

#include "engine/backend/local/sqlite_database.h"
#include "engine/util/result.h"

namespace engine {

// The schema version the local backend writes, kept in the file's user_version.
inline constexpr int kLocalSchemaVersion = 1;

// Creates the host's tables when the file is new:
//   players (id, created)                      every player the store has seen
//   device  (slot = 1, player_id)              the player this device signs in anonymously as
//   kv      (player_id, key, value, updated)   each player's key-value store, values JSON text
// A file written by a newer schema is refused rather than guessed at.
Result<void> CreateLocalSchema(SqliteDatabase& database);

}  // namespace engine
