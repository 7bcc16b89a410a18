#pragma once

#include "world/damage/faction.h"

// The attack source that a hit's attacker object carries; its side decides whether the
// target takes the hit.
class IAttacker {
  public:
    virtual ~IAttacker() = default;
    virtual Faction GetFaction() const = 0;
};
