#pragma once

#include "engine/util/delegate.h"

class AttributeSystem;

// The karma manager's part in a character's stats, provided through GameServices and found
// with Neighbour<IKarmaUpgrades>(). Until a karma manager provides it, no permanent upgrade
// reaches any stats.
class IKarmaUpgrades {
  public:
    virtual ~IKarmaUpgrades() = default;
    // Replaces the karma source's modifiers on `stats` with the current upgrades and marks
    // the stats dirty; nothing for null.
    virtual void ApplyPermanentUpgradesTo(AttributeSystem* stats) = 0;
    // Raised after a permanent upgrade was bought.
    virtual engine::Delegate<void()>& OnPermanentKarmaChanged() = 0;
};
