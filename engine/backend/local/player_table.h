#pragma once

#include <optional>
#include <string>

#include "engine/backend/local/sqlite_database.h"
#include "engine/util/result.h"

namespace engine {

// The players of the local store and the one this device signs in as. The caller owns the
// transaction around a group of calls.
class PlayerTable {
  public:
    explicit PlayerTable(SqliteDatabase& database) : database_(database) {}

    // The device's player, or none before the first anonymous sign-in.
    Result<std::optional<std::string>> DevicePlayer();
    // Adds the player and makes it the device's.
    Result<void> CreateDevicePlayer(const std::string& playerId, const std::string& createdUtc);
    Result<bool> Exists(const std::string& playerId);

  private:
    SqliteDatabase& database_;
};

}  // namespace engine
