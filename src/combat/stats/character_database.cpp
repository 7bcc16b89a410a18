/*
 * Builds the character database from its JSON document and looks up entries by kind. Both lists go
 * through one template, which takes the kind's key and a pointer to the kind's member. Problems go
 * to the shared report, and only a document that is not an object yields no database.
 */
#include "combat/stats/character_database.h"

#include <set>

#include "core/data/record_reader.h"
#include "engine/util/text.h"

// The pointer refers into the players vector, so it holds only while the database lives and that
// vector is not changed.
const CharacterData* CharacterDatabase::ForPlayer(PlayerType type) const {
    for (const PlayerEntry& entry : players)
        if (entry.playerType == type) return &entry.data;
    return nullptr;
}

const CharacterData* CharacterDatabase::ForEnemy(EnemyType type) const {
    for (const EnemyEntry& entry : enemies)
        if (entry.enemyType == type) return &entry.data;
    return nullptr;
}

namespace {

// Reads one list of records keyed by a kind; a record whose kind cannot be read is skipped.
template <class Kind, class Entry>
void ReadEntries(RecordReader& top, const std::string& listKey, const std::string& kindKey,
                 std::vector<Entry>& out, Kind Entry::*kindField) {
    // A missing list leaves the output vector empty, and the caller carries on with the next one.
    const engine::Json* list = top.Array(listKey, RecordReader::Required);
    if (!list) return;
    std::set<Kind> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        RecordReader record((*list)[i], top.source(), engine::IndexContentPath(listKey, i),
                            top.report(), kindKey);
        if (!record.IsObject()) continue;
        Entry entry;
        if (!record.ReadEnum(kindKey, entry.*kindField, RecordReader::Required)) continue;
        // The insert fails for a kind already seen, which only warns. A second Slime is still
        // read, checked and stored, but the lookup stops at the first.
        if (!seen.insert(entry.*kindField).second)
            record.FieldWarning(
                kindKey, "duplicate " + EnumName(entry.*kindField) + "; the first entry is used");
        entry.data.ReadFields(record);
        // Has to follow ReadFields, which does the reading this check relies on.
        record.WarnUnreadFields();
        out.push_back(std::move(entry));
    }
}

}  // namespace

std::shared_ptr<CharacterDatabase> ReadCharacterDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         DataLoadReport& report) {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<CharacterDatabase>();
    ReadEntries(top, "players", "playerType", database->players,
                &CharacterDatabase::PlayerEntry::playerType);
    ReadEntries(top, "enemies", "enemyType", database->enemies,
                &CharacterDatabase::EnemyEntry::enemyType);
    // Runs once the players are loaded, since it asks the finished list for each PlayerType. Enemy
    // kinds without an entry get no such warning; ForEnemy returns null for them.
    for (const auto& [type, name] : EnumNames<PlayerType>::entries)
        if (!database->ForPlayer(type))
            top.FieldWarning("players", "no entry for PlayerType " + engine::Quoted(name));
    top.WarnUnreadFields();
    return database;
}
