/*
 * Keeps each player's save document behind a random version tag and answers a put and a get on it.
 * A put checks its arguments, compares the sent tag with the player's row in save_snapshot_tags,
 * then writes the document and its summary to the key-value store and a fresh tag to the table. A
 * get reads the same pieces back. Both work through the storage pointer that Open sets, so Open
 * has to run first. Key changes reported to OnClientKeysChanged can drop the tag, which changes
 * what the next put must send.
 */
#include "server/save_module.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "engine/backend/local/utc_timestamp.h"
#include "engine/util/log.h"
#include "engine/util/random_token.h"
#include "engine/util/utc_time.h"
#include "server/module_arguments.h"

namespace server {

using engine::Error;
using engine::ErrorKind;
using engine::Json;
using engine::Log;
using engine::Result;

namespace {

// The InvalidArgument kind sets a caller's mistake apart from storage errors, which PutSnapshot
// passes on as they came.
Error BadArgument(std::string message) {
    return Error(Log::Concat(kPutSnapshot, ": ", message), ErrorKind::InvalidArgument);
}

// An integer of the document that fits the 32-bit field it summarises, else the fallback.
int64_t IntField(const Json& object, const char* field, int64_t fallback) {
    auto it = object.find(field);
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // gives the fallback too.
    if (it == object.end() || !it->is_number_integer()) return fallback;
    // Unsigned values are compared before any cast to a signed type. 18446744073709551615 read as
    // int64_t would become -1 and pass the range test below; here it exceeds 2147483647 and gives
    // the fallback.
    if (it->is_number_unsigned()) {
        uint64_t value = it->get<uint64_t>();
        return value <= uint64_t(std::numeric_limits<int32_t>::max()) ? int64_t(value) : fallback;
    }
    int64_t value = it->get<int64_t>();
    // Negative numbers from a parsed document arrive here: -5 is kept, -3000000000 lies below
    // -2147483648 and gives the fallback.
    bool fits = value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max();
    return fits ? value : fallback;
}

}  // namespace

// Bad fields never fail the summary; each falls back by itself. {"version": 3, "meta":
// {"runCount": 12, "deathCount": "4"}} gives runInProgress false, runCount 12, deathCount 0 and
// version 3.
Json SnapshotSummary(const Json& document, const std::string& updatedAtUtc) {
    static const Json kNoMeta = Json::object();
    // Points at the shared empty object or into `document`, so the lookups below need no null
    // check and meta is not copied. It is valid only as long as `document` is.
    const Json* meta = &kNoMeta;
    if (document.is_object()) {
        auto it = document.find("meta");
        if (it != document.end() && it->is_object()) meta = &*it;
    }
    bool runInProgress = false;
    if (auto it = meta->find("runInProgress"); it != meta->end() && it->is_boolean())
        runInProgress = it->get<bool>();
    Json summary = Json::object();
    summary["updatedAtUtc"] = updatedAtUtc;
    summary["runInProgress"] = runInProgress;
    summary["runCount"] = IntField(*meta, "runCount", 0);
    summary["deathCount"] = IntField(*meta, "deathCount", 0);
    summary["version"] = document.is_object() ? IntField(document, "version", 1) : int64_t(1);
    return summary;
}

SaveModule::SaveModule() {
    // Both functions capture `this`, so the module must stay at its address for as long as they
    // can be called.
    AddFunction(std::string(kPutSnapshot), [this](const std::string& player, const Json& args) {
        return PutSnapshot(player, args);
    });
    AddFunction(std::string(kGetSnapshot), [this](const std::string& player, const Json& args) {
        return GetSnapshot(player, args);
    });
}

Result<void> SaveModule::Open(engine::ServerStorage& storage) {
    // The module does not own the storage, which must outlive it. Opening again on an existing
    // database keeps the stored tags, and the primary key on player_id is the conflict target that
    // StoreTag relies on.
    storage_ = &storage;
    return storage.database.Execute(
        "CREATE TABLE IF NOT EXISTS save_snapshot_tags ("
        " player_id TEXT PRIMARY KEY NOT NULL REFERENCES players (id),"
        " etag TEXT NOT NULL)");
}

Result<void> SaveModule::OnClientKeysChanged(const std::string& playerId,
                                             const std::vector<std::string>& keys) {
    // The tag vouches for the full document alone, so a change to the summary key by itself leaves
    // it standing.
    bool fullChanged = std::find(keys.begin(), keys.end(), kFullSaveKey) != keys.end();
    return fullChanged ? ClearTag(playerId) : Result<void>();
}

Result<Json> SaveModule::PutSnapshot(const std::string& playerId, const Json& args) {
    if (!storage_) return Error("the save module is not open");
    auto jsonArg = args.find("json");
    if (jsonArg == args.end() || !jsonArg->is_string()) {
        return BadArgument(jsonArg == args.end()
                               ? std::string("argument 'json' is missing")
                               : Log::Concat("argument 'json' must be text (the compact "
                                             "document), got ",
                                             engine::JsonTypeName(*jsonArg)));
    }
    // This text is what gets stored; the parsed form below serves only the checks and the summary,
    // so formatting and key order survive a round trip.
    const std::string& text = jsonArg->get_ref<const std::string&>();
    Result<Json> document = engine::ParseJson(text);
    if (!document)
        return BadArgument("argument 'json' is not a JSON document: " + document.error().message);
    if (!document.value().is_object()) {
        return BadArgument(Log::Concat("argument 'json' must hold a JSON object, got ",
                                       engine::JsonTypeName(document.value())));
    }
    Result<std::string> updatedAt = OptionalTextArgument(args, "metaUpdatedAtUtc", kPutSnapshot);
    if (!updatedAt) return updatedAt.error();
    // A summary time of another shape would later be ordered by its spelling on every device.
    if (!updatedAt.value().empty() && !engine::ParseUtcRoundTrip(updatedAt.value()))
        return BadArgument(
            "argument 'metaUpdatedAtUtc' must be a UTC time such as "
            "\"2026-01-02T03:04:05.0000000Z\", got \"" +
            updatedAt.value() + "\"");
    Result<std::string> sentTag = OptionalTextArgument(args, "etag", kPutSnapshot);
    if (!sentTag) return sentTag.error();

    // All arguments have been checked by now and nothing has been written, so every error return
    // above leaves the stored save as it was.
    Result<std::optional<std::string>> storedTag = StoredTag(playerId);
    if (!storedTag) return storedTag.error();
    const std::optional<std::string>& current = storedTag.value();
    // With "a1" stored, only "a1" is accepted, and an empty tag is refused. With none stored, only
    // an empty tag is accepted, so a client still holding "a1" after the tag was cleared is
    // refused as well.
    bool accepted = current ? sentTag.value() == *current : sentTag.value().empty();
    if (!accepted) {
        // A refusal is an ordinary answer, not an Error, so that the caller receives the current
        // tag along with it.
        Json refused = Json::object();
        refused["ok"] = false;
        refused["etag"] = current.value_or("");
        return refused;
    }

    // The write is stamped with the server's time even when the summary carries the caller's.
    std::string now = engine::UtcTimestampNow();
    std::string summaryTime = updatedAt.value().empty() ? now : updatedAt.value();
    std::map<std::string, std::string> values{
        {std::string(kFullSaveKey), text},
        {std::string(kMetaSaveKey), SnapshotSummary(document.value(), summaryTime).dump()},
    };
    if (Result<void> put = storage_->keyValues.Put(playerId, values, now); !put) return put.error();
    // Even an identical document gets a new tag, so a second client still holding the previous one
    // is refused on its next put.
    std::string tag = engine::RandomToken128();
    if (Result<void> stored = StoreTag(playerId, tag); !stored) return stored.error();
    Json answer = Json::object();
    answer["ok"] = true;
    answer["etag"] = tag;
    return answer;
}

Result<Json> SaveModule::GetSnapshot(const std::string& playerId, const Json&) {
    if (!storage_) return Error("the save module is not open");
    std::set<std::string> keys{std::string(kFullSaveKey), std::string(kMetaSaveKey)};
    Result<std::map<std::string, std::string>> stored = storage_->keyValues.Get(playerId, keys);
    if (!stored) return stored.error();
    Json answer = Json::object();
    answer["json"] = "";
    answer["etag"] = "";
    answer["updatedAtUtc"] = "";
    auto full = stored.value().find(std::string(kFullSaveKey));
    // Without the full document the answer stays empty, even if a summary or a tag is still
    // stored.
    if (full == stored.value().end()) return answer;
    answer["json"] = full->second;

    Result<std::optional<std::string>> tag = StoredTag(playerId);
    if (!tag) return tag.error();
    // A document whose tag was cleared is answered with an empty tag, which is exactly what the
    // next put has to send.
    answer["etag"] = tag.value().value_or("");

    // The time of the snapshot is the one its summary carries.
    auto meta = stored.value().find(std::string(kMetaSaveKey));
    if (meta != stored.value().end()) {
        Result<Json> summary = engine::ParseJson(meta->second);
        // A summary that does not parse or has no text time only leaves updatedAtUtc empty; the
        // document is still delivered.
        if (summary && summary.value().is_object()) {
            auto time = summary.value().find("updatedAtUtc");
            if (time != summary.value().end() && time->is_string()) answer["updatedAtUtc"] = *time;
        }
    }
    return answer;
}

// Keeps "no row" (an empty optional) apart from a failed query (an error), since PutSnapshot
// treats the first as a valid state to write from. Callers must have checked storage_.
Result<std::optional<std::string>> SaveModule::StoredTag(const std::string& playerId) {
    Result<engine::SqliteStatement> query =
        storage_->database.Prepare("SELECT etag FROM save_snapshot_tags WHERE player_id = ?1");
    if (!query) return query.error();
    Result<bool> row = query.value().Bind(1, playerId).Step();
    if (!row) return row.error();
    if (!row.value()) return std::optional<std::string>();
    return std::optional<std::string>(query.value().ColumnText(0));
}

// The first put inserts the player's row and later ones overwrite it, so a player never has two
// tags.
Result<void> SaveModule::StoreTag(const std::string& playerId, const std::string& tag) {
    Result<engine::SqliteStatement> upsert = storage_->database.Prepare(
        "INSERT INTO save_snapshot_tags (player_id, etag) VALUES (?1, ?2)"
        " ON CONFLICT (player_id) DO UPDATE SET etag = excluded.etag");
    if (!upsert) return upsert.error();
    return upsert.value().Bind(1, playerId).Bind(2, tag).Run();
}

Result<void> SaveModule::ClearTag(const std::string& playerId) {
    // Checked here because OnClientKeysChanged calls this without a check of its own. Deleting
    // when no row exists is not an error.
    if (!storage_) return Error("the save module is not open");
    Result<engine::SqliteStatement> remove =
        storage_->database.Prepare("DELETE FROM save_snapshot_tags WHERE player_id = ?1");
    if (!remove) return remove.error();
    return remove.value().Bind(1, playerId).Run();
}

}  // namespace server
