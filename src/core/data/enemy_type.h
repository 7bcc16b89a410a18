#pragma once

#include "core/data/enum_names.h"

// The kinds of enemies; also the pool id of their enemy data and the spawn id of enemy spawn
// points.
enum class EnemyType : int {
    Ghoul = 0,
    Bat = 1,
    Frog = 2,
    Slime = 3,
    MiniSlime = 4,
    Wizard = 5,
    KingSlime = 6,
    CupCake = 7,
    Pizza = 8,
    Chef = 9,
    MadChef = 10,
    Total = 11,  // the number of kinds, not a kind
};

template <>
struct EnumNames<EnemyType> {
    static constexpr std::string_view typeName = "EnemyType";
    static constexpr std::array entries = {
        std::pair{EnemyType::Ghoul, std::string_view("Ghoul")},
        std::pair{EnemyType::Bat, std::string_view("Bat")},
        std::pair{EnemyType::Frog, std::string_view("Frog")},
        std::pair{EnemyType::Slime, std::string_view("Slime")},
        std::pair{EnemyType::MiniSlime, std::string_view("MiniSlime")},
        std::pair{EnemyType::Wizard, std::string_view("Wizard")},
        std::pair{EnemyType::KingSlime, std::string_view("KingSlime")},
        std::pair{EnemyType::CupCake, std::string_view("CupCake")},
        std::pair{EnemyType::Pizza, std::string_view("Pizza")},
        std::pair{EnemyType::Chef, std::string_view("Chef")},
        std::pair{EnemyType::MadChef, std::string_view("MadChef")},
    };
};
