#pragma once

#include "core/data/enum_names.h"

// The tags a blessing can roll; a board line whose four blessings share one raises their
// grade for it. Oblivion counts as any tag. The integers are what the save file stores.
enum class BlessTag : int {
    Power = 0,
    Time = 1,
    Chance = 2,
    Scale = 3,
    Oblivion = 4,
    Joker = 5,
};

template <>
struct EnumNames<BlessTag> {
    static constexpr std::string_view typeName = "BlessTag";
    static constexpr std::array entries = {
        std::pair{BlessTag::Power, std::string_view("Power")},
        std::pair{BlessTag::Time, std::string_view("Time")},
        std::pair{BlessTag::Chance, std::string_view("Chance")},
        std::pair{BlessTag::Scale, std::string_view("Scale")},
        std::pair{BlessTag::Oblivion, std::string_view("Oblivion")},
        std::pair{BlessTag::Joker, std::string_view("Joker")},
    };
};
