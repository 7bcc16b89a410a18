#pragma once

#include <cstdint>
#include <string>

#include "engine/util/json_record.h"

namespace tessera {

// What a run ended with, for scripts that check play from outside: the frame count, game
// time, seed and scene, and player 0 (kind, cell, health, shield, action state, and for its
// normal and charge attacks the game time their cooldown last started: when they were
// registered or last used).
engine::Json DescribeRun(int64_t frames, double seconds, uint32_t seed, const std::string& scene);

}  // namespace tessera
