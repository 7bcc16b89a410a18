#pragma once

#include "combat/stats/stat_source.h"
#include "combat/stats/stat_type.h"

// One change to one stat. The stat system and the modifier's creator share it, so a creator
// may change Value later and mark the stats dirty.
struct StatModifier {
    float Value = 0;
    ModifierType Type = ModifierType::Const;
    StatSource Source;

    StatModifier(float value, ModifierType type, StatSource source)
        : Value(value), Type(type), Source(source) {}
};
