/*
 * Reads and writes key-value rows by player and key through prepared SQLite statements. Put and
 * Get prepare once and rerun the statement per entry, and the first failure ends the call. Put may
 * then have written earlier pairs already, so all-or-nothing saving depends on the caller's
 * transaction.
 */
#include "engine/backend/local/key_value_table.h"

namespace engine {

Result<void> KeyValueTable::Put(const std::string& playerId,
                                const std::map<std::string, std::string>& values,
                                const std::string& updatedUtc) {
    // The conflict target relies on the kv table's primary key (player_id, key): a second save of
    // a key overwrites its value and time instead of failing.
    Result<SqliteStatement> upsert = database_.Prepare(
        "INSERT INTO kv (player_id, key, value, updated) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value,"
        " updated = excluded.updated");
    if (!upsert) return upsert.error();
    SqliteStatement& statement = upsert.value();
    for (const auto& [key, value] : values) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        statement.Reset();
        statement.Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, updatedUtc);
        if (Result<void> ran = statement.Run(); !ran) return ran.error();
    }
    return {};
}

Result<std::map<std::string, std::string>> KeyValueTable::Get(const std::string& playerId,
                                                              const std::set<std::string>& keys) {
    Result<SqliteStatement> select =
        database_.Prepare("SELECT value FROM kv WHERE player_id = ?1 AND key = ?2");
    if (!select) return select.error();
    SqliteStatement& statement = select.value();
    std::map<std::string, std::string> found;
    for (const std::string& key : keys) {
        statement.Reset();
        statement.Bind(1, playerId).Bind(2, key);
        Result<bool> row = statement.Step();
        if (!row) return row.error();
        // A key without a row is left out of the map, so the caller can tell it from a stored
        // empty text.
        if (row.value()) found.emplace(key, statement.ColumnText(0));
    }
    return found;
}

Result<void> KeyValueTable::Remove(const std::string& playerId, const std::string& key) {
    Result<SqliteStatement> remove =
        database_.Prepare("DELETE FROM kv WHERE player_id = ?1 AND key = ?2");
    if (!remove) return remove.error();
    return remove.value().Bind(1, playerId).Bind(2, key).Run();
}

}  // namespace engine
