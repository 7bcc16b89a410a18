/*
 * Wraps the SQLite C API in owning C++ types that report failures as Result values. Open yields
 * the connection, Prepare compiles a statement on it, and the statement is then bound, stepped and
 * read column by column. Execute chains Prepare and Run, and the transaction type issues its
 * BEGIN, COMMIT and ROLLBACK through it. Statements and transactions hold plain pointers to the
 * connection or its wrapper, so the database must outlive them.
 */
#include "engine/backend/local/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

#include "engine/util/log.h"
#include "engine/util/scratch_folder.h"

namespace engine {

namespace {

// How long a statement waits for another connection's lock before failing.
constexpr int kBusyTimeoutMilliseconds = 2000;

// The statement's opening words, enough to tell which one failed.
std::string Abbreviate(std::string_view sql) {
    constexpr size_t kShown = 48;
    std::string text(sql.substr(0, kShown));
    // A 60-byte statement comes out as its first 48 bytes plus the dots; one of exactly 48 is
    // shown whole.
    if (sql.size() > kShown) text += "...";
    return text;
}

}  // namespace

// ---- statement -------------------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

// The source is left with null pointers, so its destructor finalizes nothing and the statement
// keeps one owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)),
      bindError_(std::move(other.bindError_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this == &other) return *this;
    // The statement held so far would leak if its pointer were overwritten first.
    if (statement_) sqlite3_finalize(statement_);
    database_ = std::exchange(other.database_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
    bindError_ = std::move(other.bindError_);
    return *this;
}

SqliteStatement::~SqliteStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

void SqliteStatement::NoteBind(int code, int index) {
    // Only the first failure is kept: if parameter 1 fails and 2 succeeds, the next Step still
    // reports parameter 1. Reset does not clear it.
    if (code == SQLITE_OK || !bindError_.empty()) return;
    bindError_ = Log::Concat("binding parameter ", index, ": ", sqlite3_errstr(code));
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go at once.
    NoteBind(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8),
             index);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    NoteBind(sqlite3_bind_int64(statement_, index, sqlite3_int64(value)), index);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    NoteBind(sqlite3_bind_null(statement_, index), index);
    return *this;
}

Error SqliteStatement::Failure(std::string_view what) const {
    // sqlite3_sql gives null for a null statement, which is what a moved-from object holds.
    const char* sql = sqlite3_sql(statement_);
    return Error(Log::Concat("SQLite ", what, " in '", Abbreviate(sql ? sql : ""), "'"));
}

Result<bool> SqliteStatement::Step() {
    // Checked before stepping, because SQLite treats an unbound parameter as NULL and would run
    // the statement with that in place of the intended value.
    if (!bindError_.empty()) return Failure(bindError_);
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    return Failure(Log::Concat("error (", sqlite3_errmsg(database_), ")"));
}

// Rows that do come back are stepped past and dropped.
Result<void> SqliteStatement::Run() {
    while (true) {
        Result<bool> row = Step();
        if (!row) return row.error();
        if (!row.value()) return {};
    }
}

void SqliteStatement::Reset() {
    // The return code is ignored because it only repeats the error of the last step, which Step
    // has already returned.
    sqlite3_reset(statement_);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size: this call may convert the value to UTF-8, and the byte
    // count then describes the converted form. SQL NULL reads as an empty string, so use
    // ColumnIsNull to tell the two apart.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int bytes = sqlite3_column_bytes(statement_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), size_t(bytes));
}

// SQL NULL reads as 0 here.
int64_t SqliteStatement::ColumnInt(int column) const {
    return int64_t(sqlite3_column_int64(statement_, column));
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// ---- database --------------------------------------------------------------------------

SqliteDatabase::SqliteDatabase(sqlite3* handle, std::filesystem::path file)
    : handle_(handle), file_(std::move(file)) {}

// sqlite3_close refuses to close a connection that still has unfinalized statements, so each
// SqliteStatement must be destroyed before its database.
SqliteDatabase::~SqliteDatabase() {
    // Statements and transactions are scoped to the calls that made them, so none is left.
    sqlite3_close(handle_);
}

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, which has to be closed. Its message is
        // copied first, since that text belongs to the handle; closing a null handle does nothing.
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close(handle);
        return Error(Log::Concat("cannot open the database '", file.string(), "': ", message));
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    // From here the unique_ptr owns the handle, so the early returns below close it.
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(handle, file));
    // SQLite keeps this setting per connection, not in the file, so it is set at each open.
    if (Result<void> keys = database->Execute("PRAGMA foreign_keys = ON"); !keys)
        return Error(Log::Concat("database '", file.string(), "': ", keys.error().message));
    // Transactions stay atomic through the journal; only the waits for the disk go.
    if (IsInScratchFolder(file))
        if (Result<void> sync = database->Execute("PRAGMA synchronous = OFF"); !sync)
            return Error(Log::Concat("database '", file.string(), "': ", sync.error().message));
    return database;
}

Result<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so the view needs no terminating NUL. The null tail argument means
    // text after the first statement is not reported.
    int code = sqlite3_prepare_v2(handle_, sql.data(), int(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        if (statement) sqlite3_finalize(statement);
        return Error(Log::Concat("SQLite cannot prepare '", Abbreviate(sql),
                                 "': ", sqlite3_errmsg(handle_)));
    }
    return SqliteStatement(handle_, statement);
}

Result<void> SqliteDatabase::Execute(std::string_view sql) {
    Result<SqliteStatement> statement = Prepare(sql);
    if (!statement) return statement.error();
    return statement.value().Run();
}

// ---- transaction -----------------------------------------------------------------------

Result<SqliteTransaction> SqliteTransaction::Begin(SqliteDatabase& database) {
    // IMMEDIATE takes the write lock now, so a second connection cannot slip in between
    // this transaction's reads and its writes.
    if (Result<void> begun = database.Execute("BEGIN IMMEDIATE"); !begun) return begun.error();
    return SqliteTransaction(database);
}

// Begin returns its transaction through a Result, so the moved-from object must lose its pointer
// or its destructor would roll back the live transaction.
SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)) {}

SqliteTransaction::~SqliteTransaction() {
    if (!database_) return;
    // A destructor cannot return the error, so it is logged.
    if (Result<void> rolledBack = database_->Execute("ROLLBACK"); !rolledBack)
        Log::Warning("[Backend] rollback failed: ", rolledBack.error().message);
}

Result<void> SqliteTransaction::Commit() {
    if (!database_) return Error("SQLite commit of a transaction that has ended");
    Result<void> committed = database_->Execute("COMMIT");
    // Cleared only on success: after a failed COMMIT, such as one that met a lock, the destructor
    // still rolls back.
    if (committed) database_ = nullptr;
    return committed;
}

}  // namespace engine
