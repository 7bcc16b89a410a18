/*
 * Brings a database file to the table layout this build uses: it reads the stored schema version,
 * refuses a newer one, then creates missing tables and stamps the version in one transaction.
 */
#include "engine/backend/local/local_schema.h"

#include <string>

#include "engine/util/log.h"

namespace engine {

namespace {

// IF NOT EXISTS lets this list run at every opening, but it leaves existing tables as they are, so
// an edited column here does not reach an older file. The CHECK on slot limits device to one row,
// hence one player per device.
constexpr const char* kTables[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " created TEXT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS device ("
    " slot INTEGER PRIMARY KEY CHECK (slot = 1),"
    " player_id TEXT NOT NULL REFERENCES players (id))",

    "CREATE TABLE IF NOT EXISTS kv ("
    " player_id TEXT NOT NULL REFERENCES players (id),"
    " key TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " updated TEXT NOT NULL,"
    " PRIMARY KEY (player_id, key))",
};

// SQLite reports 0 for a file whose version was never set, so a new database passes the check for
// newer versions.
Result<int64_t> SchemaVersion(SqliteDatabase& database) {
    Result<SqliteStatement> query = database.Prepare("PRAGMA user_version");
    if (!query) return query.error();
    Result<bool> row = query.value().Step();
    if (!row) return row.error();
    return row.value() ? query.value().ColumnInt(0) : int64_t(0);
}

}  // namespace

Result<void> CreateLocalSchema(SqliteDatabase& database) {
    Result<int64_t> version = SchemaVersion(database);
    if (!version) return version.error();
    // Checked before anything is written, so a file from a newer build stays unchanged.
    if (version.value() > kLocalSchemaVersion) {
        return Error(Log::Concat("database '", database.file().string(), "' has schema version ",
                                 version.value(), ", newer than this build's ",
                                 kLocalSchemaVersion));
    }
    // The tables and the version number are committed together, so the number is not stored
    // without the tables it describes.
    Result<SqliteTransaction> transaction = SqliteTransaction::Begin(database);
    if (!transaction) return transaction.error();
    for (const char* table : kTables)
        if (Result<void> made = database.Execute(table); !made) return made.error();
    // A pragma takes no bound parameters; the version is this build's own constant.
    std::string setVersion = "PRAGMA user_version = " + std::to_string(kLocalSchemaVersion);
    if (Result<void> set = database.Execute(setVersion); !set) return set.error();
    return transaction.value().Commit();
}

}  // namespace engine
