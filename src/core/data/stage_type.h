/*
 * Defines the stage kinds and the table of names for them.
 */
#pragma once

#include "core/data/enum_names.h"

// The kind of a stage within a chapter, with the integers the save file stores.
enum class StageType : int {
    // A stored 4 reads back as Shop, so renumbering would change the kind of stages already saved.
    Lobby = 0,
    Combat = 1,
    Elite = 2,
    Event = 3,
    Shop = 4,
    Random = 5,
    Boss = 6,
    Bless = 7,
};

// The table does not follow the enum by itself: a new kind needs its own entry here.
template <>
struct EnumNames<StageType> {
    static constexpr std::string_view typeName = "StageType";
    static constexpr std::array entries = {
        std::pair{StageType::Lobby, std::string_view("Lobby")},
        std::pair{StageType::Combat, std::string_view("Combat")},
        std::pair{StageType::Elite, std::string_view("Elite")},
        std::pair{StageType::Event, std::string_view("Event")},
        std::pair{StageType::Shop, std::string_view("Shop")},
        std::pair{StageType::Random, std::string_view("Random")},
        std::pair{StageType::Boss, std::string_view("Boss")},
        std::pair{StageType::Bless, std::string_view("Bless")},
    };
};
