#pragma once

#include "combat/attacks/attack_enums.h"

// One attack bonus. Its source (usually a blessing effect) owns it: sources are compared by
// address, and everything a source added is removed through it.
struct AttackModifier {
    const void* Source = nullptr;
    BonusType Type = BonusType::ConstDamage;
    float Value = 0;

    AttackModifier() = default;
    AttackModifier(const void* source, BonusType type, float value)
        : Source(source), Type(type), Value(value) {}

    bool operator==(const AttackModifier&) const = default;
};
