/*
 * Lets listed operators write mail through two server calls, each storing one row. The constructor
 * registers the calls, and Open keeps the storage and makes the tables; until then the calls
 * answer with an error. Both handlers test the caller first, then the arguments, and insert last,
 * so a refused call writes no mail. AddMailOperator fills the list those tests read and is not
 * registered as a call.
 */
#include "server/mail_module.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "engine/backend/local/utc_timestamp.h"
#include "engine/util/log.h"
#include "engine/util/random_token.h"

namespace server {

using engine::Error;
using engine::ErrorKind;
using engine::Json;
using engine::Log;
using engine::Result;

namespace {

// IF NOT EXISTS leaves a table that is already there untouched, so a column added here would not
// reach existing databases. Both tables refer to a players table that is not made here.
constexpr const char* kTables[] = {
    "CREATE TABLE IF NOT EXISTS mail_operators ("
    " player_id TEXT PRIMARY KEY NOT NULL REFERENCES players (id),"
    " added TEXT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS mail ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " scope TEXT NOT NULL CHECK (scope IN ('global', 'personal')),"
    " player_id TEXT REFERENCES players (id),"
    " subject TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " created_at INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL DEFAULT 0,"
    " sender_id TEXT NOT NULL)",
};

// The host names the module and function in front of the message.
Error BadArgument(std::string message) {
    return Error(std::move(message), ErrorKind::InvalidArgument);
}

// A required text argument of at most maxBytes.
Result<std::string> Text(const Json& args, const char* field, size_t maxBytes) {
    // A JSON null counts as missing, but an empty string is accepted. The limit counts bytes, not
    // characters: with 200, a text of 200 bytes passes and 201 is refused, so a script with three
    // bytes a character gets 66 of them.
    auto it = args.find(field);
    if (it == args.end() || it->is_null())
        return BadArgument(Log::Concat("argument '", field, "' is missing"));
    if (!it->is_string()) {
        return BadArgument(
            Log::Concat("argument '", field, "' must be text, got ", engine::JsonTypeName(*it)));
    }
    std::string text = it->get<std::string>();
    if (text.size() > maxBytes) {
        return BadArgument(Log::Concat("argument '", field, "' is ", text.size(),
                                       " bytes long; at most ", maxBytes));
    }
    return text;
}

// A failed query keeps its own error, so a database fault is not mistaken for a caller who is not
// on the list.
Result<void> RequireOperator(engine::SqliteDatabase& database, const std::string& caller) {
    Result<bool> allowed = IsMailOperator(database, caller);
    if (!allowed) return allowed.error();
    if (!allowed.value()) {
        return BadArgument(Log::Concat("player ", caller, " is not on the operator list; refused"));
    }
    return {};
}

Result<bool> PlayerExists(engine::SqliteDatabase& database, const std::string& playerId) {
    Result<engine::SqliteStatement> query = database.Prepare("SELECT 1 FROM players WHERE id = ?1");
    if (!query) return query.error();
    // Step tells whether there was a row, which is the whole answer; the selected 1 is not read.
    return query.value().Bind(1, playerId).Step();
}

int64_t UnixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The handlers fill this by position, so reordering the fields would silently swap texts of the
// same type.
struct NewMail {
    std::string scope;
    std::string playerId;  // empty for global mail
    std::string subject;
    std::string body;
    std::string sender;
};

Result<Json> InsertMail(engine::SqliteDatabase& database, const NewMail& mail) {
    // The expiry is a literal 0 among the placeholders, so the seventh value is the sender, not
    // the expiry.
    Result<engine::SqliteStatement> insert = database.Prepare(
        "INSERT INTO mail (id, scope, player_id, subject, body, created_at, expires_at,"
        " sender_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7)");
    if (!insert) return insert.error();
    std::string id = engine::RandomToken128();
    engine::SqliteStatement& statement = insert.value();
    statement.Bind(1, id).Bind(2, mail.scope);
    // Global mail needs a real NULL here. An empty string would count as a reference to a player
    // whose id is empty, which the foreign key refuses when it is enforced.
    if (mail.playerId.empty())
        statement.BindNull(3);
    else
        statement.Bind(3, mail.playerId);
    statement.Bind(4, mail.subject)
        .Bind(5, mail.body)
        .Bind(6, UnixSecondsNow())
        .Bind(7, mail.sender);
    if (Result<void> ran = statement.Run(); !ran) return ran.error();
    // Built only after the insert has run, so the id in the answer names a stored row.
    Json answer = Json::object();
    answer["ok"] = true;
    answer["mailId"] = id;
    return answer;
}

}  // namespace

// Stops at the first failure and opens no transaction of its own; AddMailOperator calls it inside
// one.
Result<void> CreateMailTables(engine::SqliteDatabase& database) {
    for (const char* table : kTables)
        if (Result<void> made = database.Execute(table); !made) return made.error();
    return {};
}

Result<bool> IsMailOperator(engine::SqliteDatabase& database, const std::string& playerId) {
    // An empty id is answered without asking the database, so a call without a player is no
    // operator.
    if (playerId.empty()) return false;
    Result<engine::SqliteStatement> query =
        database.Prepare("SELECT 1 FROM mail_operators WHERE player_id = ?1");
    if (!query) return query.error();
    return query.value().Bind(1, playerId).Step();
}

Result<void> AddMailOperator(engine::SqliteDatabase& database, const std::string& playerId,
                             const std::string& addedUtc) {
    // Opened before the tables are made, because SQLite's CREATE TABLE takes part in transactions:
    // a return before Commit leaves none of this committed, the tables included.
    Result<engine::SqliteTransaction> transaction = engine::SqliteTransaction::Begin(database);
    if (!transaction) return transaction.error();
    // Makes the tables itself, so that an operator can be added to a store on which the module has
    // not been opened yet.
    if (Result<void> made = CreateMailTables(database); !made) return made.error();
    // Asked beforehand so that an unknown player gives a NotFound error with the id and the
    // database file, rather than relying on the foreign key.
    Result<bool> known = PlayerExists(database, playerId);
    if (!known) return known.error();
    if (!known.value()) {
        return Error(Log::Concat("the backend at '", database.file().string(),
                                 "' knows no player '", playerId, "'"),
                     ErrorKind::NotFound);
    }
    // Adding a player again succeeds and keeps the first row, with its first `added` time.
    Result<engine::SqliteStatement> insert = database.Prepare(
        "INSERT INTO mail_operators (player_id, added) VALUES (?1, ?2)"
        " ON CONFLICT (player_id) DO NOTHING");
    if (!insert) return insert.error();
    if (Result<void> ran = insert.value().Bind(1, playerId).Bind(2, addedUtc).Run(); !ran)
        return ran.error();
    return transaction.value().Commit();
}

MailModule::MailModule() {
    // The registered functions capture `this`, so the module has to stay at its address for as
    // long as they can be called.
    AddFunction(
        std::string(kCreateGlobalMail),
        [this](const std::string& caller, const Json& args) { return CreateGlobal(caller, args); });
    AddFunction(std::string(kGrantPersonalMail),
                [this](const std::string& caller, const Json& args) {
                    return GrantPersonal(caller, args);
                });
}

Result<void> MailModule::Open(engine::ServerStorage& storage) {
    // Only a pointer is kept, so the storage must outlive the calls made to this module.
    storage_ = &storage;
    return CreateMailTables(storage.database);
}

Result<Json> MailModule::CreateGlobal(const std::string& caller, const Json& args) {
    if (!storage_) return Error("the mail module is not open");
    engine::SqliteDatabase& database = storage_->database;
    if (Result<void> allowed = RequireOperator(database, caller); !allowed) return allowed.error();
    Result<std::string> subject = Text(args, "subject", kMaxMailSubjectBytes);
    if (!subject) return subject.error();
    Result<std::string> body = Text(args, "body", kMaxMailBodyBytes);
    if (!body) return body.error();
    // The empty player id is what InsertMail turns into NULL, and the caller is recorded as the
    // sender.
    return InsertMail(database, {"global", "", subject.value(), body.value(), caller});
}

Result<Json> MailModule::GrantPersonal(const std::string& caller, const Json& args) {
    if (!storage_) return Error("the mail module is not open");
    engine::SqliteDatabase& database = storage_->database;
    if (Result<void> allowed = RequireOperator(database, caller); !allowed) return allowed.error();
    // The subject's limit serves for the id as well, so an id above 200 bytes is refused before
    // any lookup.
    Result<std::string> target = Text(args, "targetPlayerId", kMaxMailSubjectBytes);
    if (!target) return target.error();
    // Comes after the operator test, so a caller who is not on the list gets the same refusal
    // whether or not the player exists.
    Result<bool> known = PlayerExists(database, target.value());
    if (!known) return known.error();
    if (!known.value()) {
        return Error(Log::Concat("no player '", target.value(), "'"), ErrorKind::NotFound);
    }
    Result<std::string> subject = Text(args, "subject", kMaxMailSubjectBytes);
    if (!subject) return subject.error();
    Result<std::string> body = Text(args, "body", kMaxMailBodyBytes);
    if (!body) return body.error();
    return InsertMail(database,
                      {"personal", target.value(), subject.value(), body.value(), caller});
}

}  // namespace server
