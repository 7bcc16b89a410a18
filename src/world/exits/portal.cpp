#include "world/exits/portal.h"

void ElevatorPortal::SetLockedInternal(bool locked, bool) {
    isLocked_ = locked;
}

bool ElevatorPortal::Initialize(Grid* newGrid) {
    bool joined = GridCover::Initialize(newGrid);
    SetLockedInternal(lockedByDefault, false);
    return joined;
}

bool ElevatorPortal::BlocksMovement(MovementType) const {
    return isLocked_ && !isProcessingEnter_;
}
