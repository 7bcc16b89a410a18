#pragma once

#include <cstddef>
#include <optional>

#include "core/data/enum_names.h"

// The stats of a character. The order is also the order of every recomputation pass.
enum class StatType : int {
    Hp = 0,
    Energy = 1,
    DefenceRate = 2,
    Attack = 3,
    MoveSpeed = 4,  // seconds one step takes; lower is faster
    CriticalRate = 5,
    CriticalDamage = 6,
    Cooldown = 7,     // made of modifiers only
    Range = 8,        // made of modifiers only
    AttackSpeed = 9,  // seconds one attack takes; lower is faster
};

inline constexpr size_t kStatTypeCount = 10;

// The slot of a stat in per-stat arrays; nothing for a value outside the enumeration.
inline std::optional<size_t> StatIndex(StatType stat) {
    int value = static_cast<int>(stat);
    if (value < 0 || value >= static_cast<int>(kStatTypeCount)) return std::nullopt;
    return static_cast<size_t>(value);
}

enum class ModifierType : int {
    Const = 0,    // added to the base
    Percent = 1,  // a fraction added to the multiplier: 0.2 is +20 %
};

template <>
struct EnumNames<StatType> {
    static constexpr std::string_view typeName = "StatType";
    static constexpr std::array entries = {
        std::pair{StatType::Hp, std::string_view("Hp")},
        std::pair{StatType::Energy, std::string_view("Energy")},
        std::pair{StatType::DefenceRate, std::string_view("DefenceRate")},
        std::pair{StatType::Attack, std::string_view("Attack")},
        std::pair{StatType::MoveSpeed, std::string_view("MoveSpeed")},
        std::pair{StatType::CriticalRate, std::string_view("CriticalRate")},
        std::pair{StatType::CriticalDamage, std::string_view("CriticalDamage")},
        std::pair{StatType::Cooldown, std::string_view("Cooldown")},
        std::pair{StatType::Range, std::string_view("Range")},
        std::pair{StatType::AttackSpeed, std::string_view("AttackSpeed")},
    };
};

template <>
struct EnumNames<ModifierType> {
    static constexpr std::string_view typeName = "ModifierType";
    static constexpr std::array entries = {
        std::pair{ModifierType::Const, std::string_view("Const")},
        std::pair{ModifierType::Percent, std::string_view("Percent")},
    };
};
