#pragma once

#include <cstdint>
#include <string>

#include "engine/util/json_record.h"

namespace tessera {

class RunTally;

// What a run ended with, for scripts that check play from outside: the frame count, game
// time, seed and scene; player 0 (kind, cell, health, shield, action state, and for its
// normal and charge attacks the game time their cooldown last started: when they were
// registered or last used); where the run stands (chapter seed, stage number as the
// catalog command prints it, the room template of each of the stage's floors, the floor, the
// current room's kind and its living enemies); and, from the tally, the fights won, the
// enemies killed, the deepest stage and floor reached and the defeats; and the run inventory
// (gold, keys, pickaxes and the item stacks as {itemId, quantity}); player 0's blessings (id,
// tags, grade per tag, customStateValue, the board slots showing it) and its ten final stats
// by name; the sound (music state, sources, group levels and mutes, sounds started). What
// the scene does not have
// is null (counts are 0 without a tally).
engine::Json DescribeRun(int64_t frames, double seconds, uint32_t seed, const std::string& scene,
                         const RunTally* tally = nullptr);

}  // namespace tessera
