#pragma once

#include <string>

#include "core/data/player_type.h"
#include "core/save/player_save.h"

// The character kind a saved player stands for. Older saves name it only in playerId
// ("PlayerTypeMage"), so an id that names a kind wins: every "PlayerType" is removed from
// it, and what is left, trimmed, is read as a kind's name ignoring case or as a number.
// Otherwise playerType counts. A kind outside Warrior..Archer is Warrior.
PlayerType NormalizePlayerType(const PlayerSave& player);

// "PlayerType" followed by the kind's name, or by its number when it has none.
std::string BuildLegacyPlayerId(PlayerType type);

// Warrior, Mage and Archer kept; anything else Warrior.
PlayerType ClampPlayerType(int type);
