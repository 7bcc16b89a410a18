/*
 * Reads a character's template and finds characters by pool id, which is the number of their
 * playerType.
 */
#include "core/data/player_database.h"

#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

void PlayerData::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    reader.ReadTemplate("prefab", prefab, prefabs);
}

void PlayerDatabase::Initialize() {
    playerLookup_.clear();
    // PoolID is computed from playerType, so that field must be set before this runs; changing it
    // later leaves the entry under its old key.
    for (const PlayerData& data : players)
        playerLookup_.try_emplace(data.PoolID(), &data);
}

const PlayerData* PlayerDatabase::GetPlayerByID(int id) const {
    auto it = playerLookup_.find(id);
    return it == playerLookup_.end() ? nullptr : it->second;
}
