/*
 * Fixes the slot numbering that themes are indexed by, together with the names used to check and
 * report those slots.
 */
#pragma once

#include "core/data/enum_names.h"

// The slots of a visual theme: which kind of dressing a themed tile asks for.
enum class ThemedObjectType : int {
    // The values are positions in ThemeBase::prefabSets and in the theme content, so renumbering
    // one would give tiles another slot's templates.
    Floor = 0,
    Pillar = 1,
    WallHorA = 2,
    WallHorB = 3,
    WallVirA = 4,
    WallVirB = 5,
    FenceHor = 6,
    FenceVir = 7,
    PillarFall = 8,
    PillarFire = 9,
    PillarPoint = 10,
};

// Must stay the highest value plus one (10 + 1); themes are resized to it, so a smaller count
// would cut off the last slots.
inline constexpr int kThemedObjectTypeCount = 11;

template <>
struct EnumNames<ThemedObjectType> {
    static constexpr std::string_view typeName = "ThemedObjectType";
    // The array takes its length from the list, so a new type left out here still compiles but has
    // no name entry.
    static constexpr std::array entries = {
        std::pair{ThemedObjectType::Floor, std::string_view("Floor")},
        std::pair{ThemedObjectType::Pillar, std::string_view("Pillar")},
        std::pair{ThemedObjectType::WallHorA, std::string_view("WallHorA")},
        std::pair{ThemedObjectType::WallHorB, std::string_view("WallHorB")},
        std::pair{ThemedObjectType::WallVirA, std::string_view("WallVirA")},
        std::pair{ThemedObjectType::WallVirB, std::string_view("WallVirB")},
        std::pair{ThemedObjectType::FenceHor, std::string_view("FenceHor")},
        std::pair{ThemedObjectType::FenceVir, std::string_view("FenceVir")},
        std::pair{ThemedObjectType::PillarFall, std::string_view("PillarFall")},
        std::pair{ThemedObjectType::PillarFire, std::string_view("PillarFire")},
        std::pair{ThemedObjectType::PillarPoint, std::string_view("PillarPoint")},
    };
};
