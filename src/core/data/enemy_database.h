#pragma once

#include <map>
#include <vector>

#include "core/data/enemy_type.h"
#include "core/data/poolable_data.h"

class RecordReader;
class PrefabLibrary;

// The pool record of one enemy kind. The combat layer adds the kind's other fields.
class EnemyData : public IPoolableData {
  public:
    EnemyType enemyType = EnemyType::Ghoul;
    const engine::ObjectTemplate* prefab = nullptr;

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

  private:
    std::map<int, const EnemyData*> enemyLookup_;
};
