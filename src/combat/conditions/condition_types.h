#pragma once

#include "core/data/enum_names.h"

// What a condition does while it lasts. HealOverTime and ActiveAbility have no rule of their
// own: such a condition only holds its status and visual effect for its duration.
enum class EffectBehaviorType : int {
    ModifyStat = 0,
    DamageOverTime = 1,
    HealOverTime = 2,
    ActiveAbility = 3,
};

// Stun forbids starting any action and Root forbids moving, dashing and jumping; the others
// only name the condition, its replacement and its visual effect.
enum class StatusType : int {
    None = 0,
    Stun = 1,
    Silence = 2,
    Root = 3,
    Invincible = 4,
    Burn = 5,
};

enum class ConditionDisplayType : int {
    GradeHighlighted = 0,
    StaticText = 1,
    DescriptionOnly = 2,
};

template <>
struct EnumNames<EffectBehaviorType> {
    static constexpr std::string_view typeName = "EffectBehaviorType";
    static constexpr std::array entries = {
        std::pair{EffectBehaviorType::ModifyStat, std::string_view("ModifyStat")},
        std::pair{EffectBehaviorType::DamageOverTime, std::string_view("DamageOverTime")},
        std::pair{EffectBehaviorType::HealOverTime, std::string_view("HealOverTime")},
        std::pair{EffectBehaviorType::ActiveAbility, std::string_view("ActiveAbility")},
    };
};

template <>
struct EnumNames<StatusType> {
    static constexpr std::string_view typeName = "StatusType";
    static constexpr std::array entries = {
        std::pair{StatusType::None, std::string_view("None")},
        std::pair{StatusType::Stun, std::string_view("Stun")},
        std::pair{StatusType::Silence, std::string_view("Silence")},
        std::pair{StatusType::Root, std::string_view("Root")},
        std::pair{StatusType::Invincible, std::string_view("Invincible")},
        std::pair{StatusType::Burn, std::string_view("Burn")},
    };
};

template <>
struct EnumNames<ConditionDisplayType> {
    static constexpr std::string_view typeName = "ConditionDisplayType";
    static constexpr std::array entries = {
        std::pair{ConditionDisplayType::GradeHighlighted, std::string_view("GradeHighlighted")},
        std::pair{ConditionDisplayType::StaticText, std::string_view("StaticText")},
        std::pair{ConditionDisplayType::DescriptionOnly, std::string_view("DescriptionOnly")},
    };
};
