#pragma once

#include <vector>

#include "core/save/player_save.h"

// What the save needs of the player character's blessing holder: the blessings it holds, in
// its own order, as save records. The holder component on the player's object implements
// it; a committing checkpoint reads it from player 0.
class IHeldBlessings {
  public:
    virtual ~IHeldBlessings() = default;
    // New records (itemId, baseGrade, activeTags, customStateValue), one per held blessing.
    virtual std::vector<BlessSaveData> HeldBlessingsForSave() const = 0;
};
