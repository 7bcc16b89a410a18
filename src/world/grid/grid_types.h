#pragma once

// Enumerations shared by everything placed on the world's cells. The integer values are
// stored and compared, so they are fixed.

enum class Direction : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
    Common = 8,
};

// Relative to a facing Direction; Forward is the facing itself.
enum class LocalDirection : int { Forward = 0, Back = 1, Left = 2, Right = 3 };

enum class CardinalDir : int { None = -1, North = 0, East = 1, South = 2, West = 3 };

enum class MovementType : int { Ground = 0, Flying = 1 };

// Only Hole changes anything: a mover may not step into it.
enum class TerrainType : int { Normal = 0, Ice = 1, WoodTrap = 2, Hole = 3, Total = 4 };

// Draw layer of a kind of object within one row (lower draws in front).
enum class SortingOrder : int {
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
