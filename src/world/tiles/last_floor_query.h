#pragma once

// Whether a floor is its stage's last one, which decides where the portals of its room
// lead. The stage builder provides it through GameServices; without one no floor is last.
class ILastFloorQuery {
  public:
    virtual ~ILastFloorQuery() = default;
    // Side rooms (negative indices) never are.
    virtual bool IsLastFloor(int floorIndex) const = 0;
};
