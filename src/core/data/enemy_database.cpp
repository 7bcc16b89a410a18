/*
 * Reads enemy records, indexes them by id and picks the kinds that may spawn in a chapter. The
 * index and the spawn lists hold pointers to elements of the enemies vector, so they dangle once
 * it reallocates.
 */
#include "core/data/enemy_database.h"

#include "core/data/chapter_flags_field.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

void EnemyData::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    // The fallback name comes from enemyType, which must therefore be set before this call.
    if (!reader.Read("enemyName", enemyName)) enemyName = std::string(EnumName(enemyType));
    reader.ReadTemplate("prefab", prefab, prefabs);
    ReadChapterFlags(reader, "spawnableChapters", spawnableChapters);
    reader.ReadEnum("dropTableID", dropTableID);
}

void EnemyDatabase::Initialize() {
    enemyLookup_.clear();
    // try_emplace leaves an existing key alone, so a later duplicate stays in the list but cannot
    // be found by id.
    for (const EnemyData& data : enemies)
        enemyLookup_.try_emplace(data.PoolID(), &data);
}

const EnemyData* EnemyDatabase::GetEnemyByID(int id) const {
    auto it = enemyLookup_.find(id);
    return it == enemyLookup_.end() ? nullptr : it->second;
}

std::vector<const EnemyData*> EnemyDatabase::GetSpawnableEnemies(ChapterType chapter) const {
    std::vector<const EnemyData*> spawnable;
    spawnable.reserve(16);
    ChapterTypeWithFlag flag = ChapterTypeConverter::ChapterTypeToFlag(chapter);
    for (const EnemyData& data : enemies) {
        if (data.enemyType == EnemyType::MiniSlime || data.enemyType == EnemyType::KingSlime)
            continue;
        if (HasAllFlags(data.spawnableChapters, flag)) spawnable.push_back(&data);
    }
    return spawnable;
}

void EnemyDatabase::GetSpawnableEnemies(ChapterType chapter,
                                        std::vector<const EnemyData*>& outList) const {
    // Clearing keeps the vector's capacity, so a caller that reuses outList avoids repeated
    // allocations.
    outList.clear();
    ChapterTypeWithFlag flag = ChapterTypeConverter::ChapterTypeToFlag(chapter);
    for (const EnemyData& data : enemies)
        if (HasAllFlags(data.spawnableChapters, flag)) outList.push_back(&data);
}
