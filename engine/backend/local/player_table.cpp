/*
 * Reads and writes the players and device tables through prepared statements, handing each SQLite
 * error back to the caller. The device table is used as a single row, slot 1, that names the
 * player this device signs in as. Creating that player takes two inserts, so without the caller's
 * transaction a failure in the second would leave the first in place.
 */
#include "engine/backend/local/player_table.h"

namespace engine {

Result<std::optional<std::string>> PlayerTable::DevicePlayer() {
    Result<SqliteStatement> query =
        database_.Prepare("SELECT player_id FROM device WHERE slot = 1");
    if (!query) return query.error();
    Result<bool> row = query.value().Step();
    if (!row) return row.error();
    if (!row.value()) return std::optional<std::string>();
    return std::optional<std::string>(query.value().ColumnText(0));
}

Result<void> PlayerTable::CreateDevicePlayer(const std::string& playerId,
                                             const std::string& createdUtc) {
    Result<SqliteStatement> player =
        database_.Prepare("INSERT INTO players (id, created) VALUES (?1, ?2)");
    if (!player) return player.error();
    if (Result<void> ran = player.value().Bind(1, playerId).Bind(2, createdUtc).Run(); !ran)
        return ran.error();
    // With slot 1 already naming player A, a call for B leaves A's row in players and only
    // repoints the device.
    Result<SqliteStatement> device = database_.Prepare(
        "INSERT INTO device (slot, player_id) VALUES (1, ?1)"
        " ON CONFLICT (slot) DO UPDATE SET player_id = excluded.player_id");
    if (!device) return device.error();
    return device.value().Bind(1, playerId).Run();
}

Result<bool> PlayerTable::Exists(const std::string& playerId) {
    Result<SqliteStatement> query = database_.Prepare("SELECT 1 FROM players WHERE id = ?1");
    if (!query) return query.error();
    return query.value().Bind(1, playerId).Step();
}

}  // namespace engine
