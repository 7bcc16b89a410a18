#pragma once

#include "engine/util/delegate.h"

namespace engine {
class Component;
}
class EnemyData;
class Grid;

// What a room needs of the enemies it spawns and counts. The enemy class of the characters
// layer implements it; the world cannot see characters.
class IRoomEnemy {
  public:
    virtual ~IRoomEnemy() = default;

    // Puts a pooled enemy into play on `cell`; false when it could not take its cells.
    virtual bool InitializeOnCell(Grid* cell) = 0;
    // One of the room's own: not summoned, with its kind's record (its loot table).
    virtual void MarkRoomSpawned(const EnemyData& data) = 0;
    virtual bool IsDeadEnemy() const = 0;
    // Raised once when the enemy dies; null without a health system.
    virtual engine::Delegate<void()>* DeathEvent() = 0;
    virtual engine::Component& EnemyComponent() = 0;
};
