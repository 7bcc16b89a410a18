#pragma once

#include "engine/math/vec.h"

class BingoSlotUI;

// The first board slot among the interface elements under a screen point (topmost first); a
// hit on a slot's part counts for the slot. Null when there is none.
BingoSlotUI* BingoSlotUnder(engine::Vec2 screenPoint);
