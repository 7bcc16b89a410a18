#pragma once

#include "core/data/enum_names.h"

// The effect ids of the Player category.
enum class PlayerEffectType : int {
    PlayerJump = 1001,  // the dust of a player step
    GetBlessing = 1002,
    FireWall = 1003,
    GetItem = 1004,
    Heal = 1005,
    PerfectGuard = 1006,
    Total = 1007,  // one past the last id, not an effect
};

template <>
struct EnumNames<PlayerEffectType> {
    static constexpr std::string_view typeName = "PlayerEffectType";
    static constexpr std::array entries = {
        std::pair{PlayerEffectType::PlayerJump, std::string_view("PlayerJump")},
        std::pair{PlayerEffectType::GetBlessing, std::string_view("GetBlessing")},
        std::pair{PlayerEffectType::FireWall, std::string_view("FireWall")},
        std::pair{PlayerEffectType::GetItem, std::string_view("GetItem")},
        std::pair{PlayerEffectType::Heal, std::string_view("Heal")},
        std::pair{PlayerEffectType::PerfectGuard, std::string_view("PerfectGuard")},
    };
};
