#pragma once

#include "world/features/grid_feature.h"
#include "world/features/interactable.h"

class ElevatorPortal;

// The blocking feature a locked elevator keeps on its cell. Its template says how it meets
// hits and taps; the shipped one is UnBreakable, so a tap cannot open an elevator mid-fight.
class ElevatorGridEntity : public GridFeature, public IInteractable {
  public:
    ElevatorPortal* owner() const { return _owner; }
    void SetOwner(ElevatorPortal* owner) { _owner = owner; }

    // Unlocks a locked owner as Open() does.
    void Interact(Player& player) override;
    void ElevatorInitialize(Grid* grid, ElevatorPortal* owner);
    // Leaves the cell, takes no more hits and destroys its object.
    void DespawnSelf();

  private:
    ElevatorPortal* _owner = nullptr;
};
