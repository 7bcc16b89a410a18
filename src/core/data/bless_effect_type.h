#pragma once

#include "core/data/enum_names.h"

// The effect ids of the Bless category: the objects blessings put into the world.
enum class BlessEffectType : int {
    SuperNova = 1001,
    BlueSuperNova = 1002,
    ExplosiveMushroom = 1003,
    BoundHeart = 1004,
    Total = 1005,  // one past the last id, not an effect
};

template <>
struct EnumNames<BlessEffectType> {
    static constexpr std::string_view typeName = "BlessEffectType";
    static constexpr std::array entries = {
        std::pair{BlessEffectType::SuperNova, std::string_view("SuperNova")},
        std::pair{BlessEffectType::BlueSuperNova, std::string_view("BlueSuperNova")},
        std::pair{BlessEffectType::ExplosiveMushroom, std::string_view("ExplosiveMushroom")},
        std::pair{BlessEffectType::BoundHeart, std::string_view("BoundHeart")},
    };
};
