#pragma once

#include "core/data/enum_names.h"

// The playable characters; also the pool id of their player data.
enum class PlayerType : int {
    Warrior = 0,
    Mage = 1,
    Archer = 2,
    Total = 3,  // the number of kinds, not a character
};

template <>
struct EnumNames<PlayerType> {
    static constexpr std::string_view typeName = "PlayerType";
    static constexpr std::array entries = {
        std::pair{PlayerType::Warrior, std::string_view("Warrior")},
        std::pair{PlayerType::Mage, std::string_view("Mage")},
        std::pair{PlayerType::Archer, std::string_view("Archer")},
    };
};
