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
