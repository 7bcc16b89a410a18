#pragma once

#include <map>
#include <vector>

#include <string>
#include "core/chapter_type.h"
#include "core/chapter_type_flag.h"

#include "core/data/enemy_type.h"
#include "core/data/loot_table_id.h"
#include "core/data/poolable_data.h"

class RecordReader;
class PrefabLibrary;

// The pool record of one enemy kind: its name, template, chapters and loot.
class EnemyData : public IPoolableData {
  public:
    // The kind's display name ("enemyName"; the kind's name when the file leaves it out).
    std::string enemyName;
    EnemyType enemyType = EnemyType::Ghoul;
    const engine::ObjectTemplate* prefab = nullptr;
    // The chapters whose enemy spawn points may pick this kind ("spawnableChapters", a list
    // of names; every chapter when the file leaves it out).
    ChapterTypeWithFlag spawnableChapters = ChapterTypeWithFlag::All;
    // The kind's loot table ("dropTableID"); None drops nothing.
    LootTableID dropTableID = LootTableID::None;

    int PoolID() const override { return static_cast<int>(enemyType); }
    const engine::ObjectTemplate* PoolPrefab() const override { return prefab; }

    // Reads the fields other than enemyType.
    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs);
};

// Every enemy kind, by kind.
class EnemyDatabase {
  public:
    // In content order. Initialize again after changing the list: the lookup points into it.
    std::vector<EnemyData> enemies;

    // Builds the kind map from the list in order; the first entry of a kind wins.
    void Initialize();
    // Null for a kind without an entry, and before Initialize.
    const EnemyData* GetEnemyByID(int id) const;

    // The kinds an enemy spawn point of the chapter may pick, in list order: those whose
    // spawnableChapters hold the chapter's flag (every kind for a chapter without one).
    // MiniSlime and KingSlime are never picked: they appear only from other slimes.
    std::vector<const EnemyData*> GetSpawnableEnemies(ChapterType chapter) const;
    // The same chapter rule into `outList` (emptied first), slimes' offspring included.
    void GetSpawnableEnemies(ChapterType chapter, std::vector<const EnemyData*>& outList) const;

  private:
    std::map<int, const EnemyData*> enemyLookup_;
};
