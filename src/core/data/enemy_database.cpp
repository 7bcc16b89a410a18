#include "core/data/enemy_database.h"

#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

void EnemyData::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    reader.ReadTemplate("prefab", prefab, prefabs);
}

void EnemyDatabase::Initialize() {
    enemyLookup_.clear();
    for (const EnemyData& data : enemies)
        enemyLookup_.try_emplace(data.PoolID(), &data);
}

const EnemyData* EnemyDatabase::GetEnemyByID(int id) const {
    auto it = enemyLookup_.find(id);
    return it == enemyLookup_.end() ? nullptr : it->second;
}
