/*
 * Links a grid feature to its elevator portal: interacting unlocks a locked owner, and despawning
 * clears the cell before the object is destroyed.
 */
#include "world/exits/elevator_grid_entity.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/exits/portal.h"

void ElevatorGridEntity::Interact(Player&) {
    if (_owner && _owner->IsLocked()) _owner->SetLockedInternal(false, false);
}

void ElevatorGridEntity::ElevatorInitialize(Grid* grid, ElevatorPortal* owner) {
    _owner = owner;
    GridFeature::Initialize(grid);
}

void ElevatorGridEntity::DespawnSelf() {
    GridClear();
    isHittable = false;
    engine::Destroy(&gameObject());
}
