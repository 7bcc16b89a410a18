#pragma once

#include <cstdint>

#include "engine/math/vec.h"

// A spawn point of a room: which character (an EnemyType value for enemy points, a
// PlayerType value for player points) and where, in world units.
struct CharacterSpawnData {
    int32_t SpawnID = 0;
    engine::Vec3 SpawnPos;

    CharacterSpawnData(int32_t spawnID, engine::Vec3 spawnPos)
        : SpawnID(spawnID), SpawnPos(spawnPos) {}
};

// A character template drawn as a room tile stands for a spawn point of its own kind. The
// player and enemy classes answer which list the point joins and with which id.
class ISpawnPointCharacter {
  public:
    enum class Side { Player, Enemy };
    virtual ~ISpawnPointCharacter() = default;
    virtual Side SpawnSide() const = 0;
    // A PlayerType value for the player, an EnemyType value for an enemy.
    virtual int32_t SpawnKindID() const = 0;
    // The cells the character covers around its tile (columns, rows).
    virtual engine::Int2 SpawnFootprint() const { return {1, 1}; }
};
