#pragma once

#include <map>
#include <vector>

#include "core/data/player_type.h"
#include "core/data/poolable_data.h"

class RecordReader;
class PrefabLibrary;

// The pool record of one playable character. The combat layer adds the character's other
// fields.
class PlayerData : public IPoolableData {
  public:
    PlayerType playerType = PlayerType::Warrior;
    const engine::ObjectTemplate* prefab = nullptr;

    int PoolID() const override { return static_cast<int>(playerType); }
    const engine::ObjectTemplate* PoolPrefab() const override { return prefab; }

    // Reads the fields other than playerType.
    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs);
};

// Every playable character, by kind.
class PlayerDatabase {
  public:
    // In content order. Initialize again after changing the list: the lookup points into it.
    std::vector<PlayerData> players;

    // Builds the kind map anew from the list in order; the first entry of a kind wins.
    void Initialize();
    // Null for a kind without an entry, and before Initialize.
    const PlayerData* GetPlayerByID(int id) const;
    const PlayerData* GetPlayerByType(PlayerType type) const {
        return GetPlayerByID(static_cast<int>(type));
    }

  private:
    std::map<int, const PlayerData*> playerLookup_;
};
