#pragma once

#include "combat/movement/character_move.h"

// The player's mover: the base mover as it is. The player reserves its target before it
// steps; the mover releases the reservation when the step completes.
class PlayerMove : public CharacterMove {};
