#pragma once

#include "core/data/enum_names.h"

// The side of a character, an attack or a grid feature. Hits skip their own side; a Neutral
// target is hit by every side.
enum class Faction : int {
    Player = 0,
    Enemy = 1,
    Neutral = 2,
};

template <>
struct EnumNames<Faction> {
    static constexpr std::string_view typeName = "Faction";
    static constexpr std::array entries = {
        std::pair{Faction::Player, std::string_view("Player")},
        std::pair{Faction::Enemy, std::string_view("Enemy")},
        std::pair{Faction::Neutral, std::string_view("Neutral")},
    };
};
