/*
 * Stores the published notices and answers a signed-in player with those that fit the platform and
 * language asked for. ReplaceNotices swaps the whole list at once, SelectNotices filters it in its
 * published order, and NoticeModule offers that selection as a server call. Records stay JSON text
 * in the table and are parsed only when the answer is built.
 */
#include "server/notice_module.h"

#include <utility>

#include "engine/util/log.h"
#include "server/module_arguments.h"

namespace server {

using engine::Error;
using engine::ErrorKind;
using engine::Json;
using engine::Log;
using engine::Result;

namespace {

// "ko-KR" -> "ko"; a code without a second part is its own first part.
std::string_view FirstPart(std::string_view code) {
    // Cuts at whichever separator comes first, so "zh_Hant-TW" gives "zh". An empty code stays
    // empty.
    size_t cut = code.find_first_of("-_");
    return cut == std::string_view::npos ? code : code.substr(0, cut);
}

}  // namespace

Result<void> CreateNoticeTable(engine::SqliteDatabase& database) {
    return database.Execute(
        "CREATE TABLE IF NOT EXISTS notices ("
        " position INTEGER PRIMARY KEY NOT NULL,"
        " notice_id TEXT NOT NULL,"
        " platform TEXT NOT NULL DEFAULT '',"
        " language TEXT NOT NULL DEFAULT '',"
        " record TEXT NOT NULL,"
        " published TEXT NOT NULL)");
}

Result<void> ReplaceNotices(engine::SqliteDatabase& database,
                            const std::vector<PublishedNotice>& notices,
                            const std::string& publishedUtc) {
    // Made outside the transaction, so the table remains even when the replacement fails.
    if (Result<void> created = CreateNoticeTable(database); !created) return created;
    // Deleting and inserting share one transaction: a failure on the way leaves without Commit,
    // and other connections see the old list or the new one, not an empty or half-filled table.
    Result<engine::SqliteTransaction> transaction = engine::SqliteTransaction::Begin(database);
    if (!transaction) return transaction.error();
    if (Result<void> cleared = database.Execute("DELETE FROM notices"); !cleared) return cleared;
    Result<engine::SqliteStatement> insert = database.Prepare(
        "INSERT INTO notices (position, notice_id, platform, language, record, published)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!insert) return insert.error();
    int64_t position = 0;
    for (const PublishedNotice& notice : notices) {
        // SQLite refuses new bindings on a statement that has run and not been reset, so this
        // comes before each row's Bind calls.
        insert.value().Reset();
        Result<void> row = insert.value()
                               .Bind(1, ++position)
                               .Bind(2, notice.noticeId)
                               .Bind(3, notice.platform)
                               .Bind(4, notice.language)
                               .Bind(5, notice.record)
                               .Bind(6, publishedUtc)
                               .Run();
        if (!row) return row;
    }
    // An empty vector is valid: it commits a table without notices.
    return transaction.value().Commit();
}

Result<std::vector<std::string>> SelectNotices(engine::SqliteDatabase& database,
                                               std::string_view platform,
                                               std::string_view language) {
    // An empty column fits everyone. Asking for "ko-KR" finds rows for "ko-KR", "KO" and "", but
    // asking for "ko" does not find a "ko-KR" row, since only the request is shortened. An empty
    // request finds just the rows with an empty language. Case is ignored for languages but counts
    // for platforms.
    Result<engine::SqliteStatement> query = database.Prepare(
        "SELECT record FROM notices"
        " WHERE (platform = '' OR platform = ?1)"
        " AND (language = '' OR lower(language) = lower(?2) OR lower(language) = lower(?3))"
        " ORDER BY position");
    if (!query) return query.error();
    query.value().Bind(1, platform).Bind(2, language).Bind(3, FirstPart(language));
    std::vector<std::string> records;
    for (;;) {
        // False means the rows have run out. An error midway drops the records gathered so far
        // instead of passing off a partial list as whole.
        Result<bool> row = query.value().Step();
        if (!row) return row.error();
        if (!row.value()) break;
        records.push_back(query.value().ColumnText(0));
    }
    return records;
}

NoticeModule::NoticeModule() {
    AddFunction(std::string(kGetNotices), [this](const std::string& player, const Json& args) {
        return GetNotices(player, args);
    });
}

Result<void> NoticeModule::Open(engine::ServerStorage& storage) {
    storage_ = &storage;
    return CreateNoticeTable(storage.database);
}

Result<Json> NoticeModule::GetNotices(const std::string& playerId, const Json& args) {
    // storage_ is set in Open, so a call that arrives earlier gets an error instead of a null
    // dereference below.
    if (!storage_) return Error("the notice module is not open");
    // The host checks the session before it calls; a call without a player is still refused.
    if (playerId.empty())
        return Error(Log::Concat(kGetNotices, ": only signed-in players read notices"),
                     ErrorKind::InvalidArgument);
    Result<std::string> platform = OptionalTextArgument(args, "platform", kGetNotices);
    if (!platform) return platform.error();
    Result<std::string> version = OptionalTextArgument(args, "version", kGetNotices);
    if (!version) return version.error();
    Result<std::string> language = OptionalTextArgument(args, "language", kGetNotices);
    if (!language) return language.error();

    Result<std::vector<std::string>> records =
        SelectNotices(storage_->database, platform.value(), language.value());
    if (!records) return records.error();
    Json answer = Json::object();
    answer["notices"] = Json::array();
    for (const std::string& text : records.value()) {
        // One unreadable record costs only itself: it is logged and passed over, and the player
        // still gets the rest.
        Result<Json> record = engine::ParseJson(text);
        if (!record || !record.value().is_object()) {
            Log::Warning("[NoticeModule] a stored notice is not a JSON object; skipped");
            continue;
        }
        answer["notices"].push_back(std::move(record).value());
    }
    return answer;
}

}  // namespace server
