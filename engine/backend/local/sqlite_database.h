#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/util/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

// One prepared statement. Everything that comes from outside (keys, values, ids) is bound
// as a parameter, never spliced into the text: parameters are numbered from 1 as ?1, ?2...
// Text is bound and read with its length, so any bytes (quotes, NULs) survive verbatim.
class SqliteStatement {
  public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // A failed bind is reported by the next Step or Run.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& BindNull(int index);

    // True with a row to read, false when the statement has finished.
    Result<bool> Step();
    // Steps to the end, for statements that return no rows.
    Result<void> Run();
    // Ready to step again from the start, keeping the bound values.
    void Reset();

    std::string ColumnText(int column) const;
    int64_t ColumnInt(int column) const;
    bool ColumnIsNull(int column) const;

  private:
    friend class SqliteDatabase;
    SqliteStatement(sqlite3* database, sqlite3_stmt* statement);
    void NoteBind(int code, int index);
    Error Failure(std::string_view what) const;

    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string bindError_;
};

// An open SQLite database file. Main thread only.
class SqliteDatabase {
  public:
    // Opens or creates the file (its folder must exist), with foreign keys enforced; in a
    // scratch folder (scratch_folder.h) without waiting for the disk on commits.
    static Result<std::unique_ptr<SqliteDatabase>> Open(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // One statement; errors name the statement's first words and SQLite's message.
    Result<SqliteStatement> Prepare(std::string_view sql);
    // Prepares and runs one statement that takes no parameters (schema, pragmas).
    Result<void> Execute(std::string_view sql);

    const std::filesystem::path& file() const { return file_; }

  private:
    SqliteDatabase(sqlite3* handle, std::filesystem::path file);

    sqlite3* handle_ = nullptr;
    std::filesystem::path file_;
};

// A write transaction that rolls back unless committed. Transactions do not nest.
class SqliteTransaction {
  public:
    static Result<SqliteTransaction> Begin(SqliteDatabase& database);
    SqliteTransaction(SqliteTransaction&& other) noexcept;
    SqliteTransaction& operator=(SqliteTransaction&&) = delete;
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();

    Result<void> Commit();

  private:
    explicit SqliteTransaction(SqliteDatabase& database) : database_(&database) {}
    SqliteDatabase* database_ = nullptr;  // null once committed or rolled back
};

}  // namespace engine
