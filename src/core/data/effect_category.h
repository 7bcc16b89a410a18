#pragma once

#include "core/data/enum_names.h"

// The kinds of pooled visual effects; each kind has its own effect database and effects are
// found by kind and id.
enum class EffectCategory : int {
    Player = 0,
    Bless = 1,
    Enemy = 2,
    UI = 3,
    Environment = 4,
    CharacterAttack = 5,
};

template <>
struct EnumNames<EffectCategory> {
    static constexpr std::string_view typeName = "EffectCategory";
    static constexpr std::array entries = {
        std::pair{EffectCategory::Player, std::string_view("Player")},
        std::pair{EffectCategory::Bless, std::string_view("Bless")},
        std::pair{EffectCategory::Enemy, std::string_view("Enemy")},
        std::pair{EffectCategory::UI, std::string_view("UI")},
        std::pair{EffectCategory::Environment, std::string_view("Environment")},
        std::pair{EffectCategory::CharacterAttack, std::string_view("CharacterAttack")},
    };
};
