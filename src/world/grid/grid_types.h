/*
 * Gives the cell code its shared vocabulary: facings, kinds of movement and terrain, draw layers,
 * and the outcome of asking whether a cell can be entered. Six of the enums also have an EnumNames
 * specialization that pairs their values with spelled names. Those tables are written by hand, so
 * a new or renamed enumerator has to be entered in both places.
 */
#pragma once

#include "core/data/enum_names.h"

// Enumerations shared by everything placed on the world's cells. The integer values are
// stored and compared, so they are fixed.

enum class Direction : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    // Opposites follow no single formula: the straight ones are neighbours (Up 0, Down 1), while
    // the diagonal ones add up to 11 (UpLeft 4, DownRight 7).
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
    Common = 8,
};

// Relative to a facing Direction; Forward is the facing itself.
enum class LocalDirection : int { Forward = 0, Back = 1, Left = 2, Right = 3 };

// Numbered clockwise from North, unlike Direction, so a cast between the two turns the heading:
// East is 1 here, but 1 in Direction is Down. None is -1 and must be ruled out before a value
// indexes an array.
enum class CardinalDir : int { None = -1, North = 0, East = 1, South = 2, West = 3 };

enum class MovementType : int { Ground = 0, Flying = 1 };

// Only Hole changes anything: a mover may not step into it.
enum class TerrainType : int { Normal = 0, Ice = 1, WoodTrap = 2, Hole = 3, Total = 4 };

// Draw layer of a kind of object within one row (lower draws in front).
enum class SortingOrder : int {
    // WorldSortingOrder subtracts the layer and ten per row, so the layers must span less than ten
    // for rows to stay apart. In row 3 Player gives 9965 and UnderFeature 9961, both above the
    // 9955 of Player in row 4.
    Player = 5,
    Enemy = 6,
    OverFeature = 7,
    Feature = 8,
    UnderFeature = 9,
};

// How a dungeon feature meets movers and hits.
enum class BreakType : int {
    SoftBreakable = 0,
    AttackBreakable = 1,
    UnBreakable = 2,
    Interact = 3,
    Total = 4,
};

// The passable results are not contiguous (0 and 4), so compare by name; a test for nonzero would
// count a soft breakable as a block.
enum class TileCheckResult : int {
    Passable = 0,
    BlockedByImpassable = 1,
    BlockedByCharacter = 2,
    BlockedByReserved = 3,
    PassableWithSoftBreakable = 4,
    BlockedByAttackBreakable = 5,
    BlockedByUnbreakable = 6,
    BlockedByInteract = 7,
    EmptyHole = 8,
};

template <>
struct EnumNames<BreakType> {
    static constexpr std::string_view typeName = "BreakType";
    // Total has no entry because it is the number of kinds, not a kind.
    static constexpr std::array entries = {
        std::pair{BreakType::SoftBreakable, std::string_view("SoftBreakable")},
        std::pair{BreakType::AttackBreakable, std::string_view("AttackBreakable")},
        std::pair{BreakType::UnBreakable, std::string_view("UnBreakable")},
        std::pair{BreakType::Interact, std::string_view("Interact")},
    };
};

template <>
struct EnumNames<CardinalDir> {
    static constexpr std::string_view typeName = "CardinalDir";
    // None comes first, so an entry's place is one more than its value: North is 0 but stands
    // second. Look up by the pair's value, not by position.
    static constexpr std::array entries = {
        std::pair{CardinalDir::None, std::string_view("None")},
        std::pair{CardinalDir::North, std::string_view("North")},
        std::pair{CardinalDir::East, std::string_view("East")},
        std::pair{CardinalDir::South, std::string_view("South")},
        std::pair{CardinalDir::West, std::string_view("West")},
    };
};

template <>
struct EnumNames<Direction> {
    static constexpr std::string_view typeName = "Direction";
    static constexpr std::array entries = {
        std::pair{Direction::Up, std::string_view("Up")},
        std::pair{Direction::Down, std::string_view("Down")},
        std::pair{Direction::Left, std::string_view("Left")},
        std::pair{Direction::Right, std::string_view("Right")},
        std::pair{Direction::UpLeft, std::string_view("UpLeft")},
        std::pair{Direction::UpRight, std::string_view("UpRight")},
        std::pair{Direction::DownLeft, std::string_view("DownLeft")},
        std::pair{Direction::DownRight, std::string_view("DownRight")},
        std::pair{Direction::Common, std::string_view("Common")},
    };
};

template <>
struct EnumNames<MovementType> {
    static constexpr std::string_view typeName = "MovementType";
    static constexpr std::array entries = {
        std::pair{MovementType::Ground, std::string_view("Ground")},
        std::pair{MovementType::Flying, std::string_view("Flying")},
    };
};

template <>
struct EnumNames<TerrainType> {
    static constexpr std::string_view typeName = "TerrainType";
    static constexpr std::array entries = {
        std::pair{TerrainType::Normal, std::string_view("Normal")},
        std::pair{TerrainType::Ice, std::string_view("Ice")},
        std::pair{TerrainType::WoodTrap, std::string_view("WoodTrap")},
        std::pair{TerrainType::Hole, std::string_view("Hole")},
    };
};

template <>
struct EnumNames<SortingOrder> {
    static constexpr std::string_view typeName = "SortingOrder";
    static constexpr std::array entries = {
        std::pair{SortingOrder::Player, std::string_view("Player")},
        std::pair{SortingOrder::Enemy, std::string_view("Enemy")},
        std::pair{SortingOrder::OverFeature, std::string_view("OverFeature")},
        std::pair{SortingOrder::Feature, std::string_view("Feature")},
        std::pair{SortingOrder::UnderFeature, std::string_view("UnderFeature")},
    };
};
