#pragma once

class Character;
class Grid;

// Where a vanished enemy comes down, and how it gets back onto the cells.

// Starts at `target` and steps away from bordering walls in a fixed order, each test on the
// cell as moved so far: a wall above moves it down, below up, to the left right, to the
// right left. A step off the map is not taken.
Grid* LandingCellOffWalls(Grid* target);

// How far from the landing cell a vanished enemy may still come down (Manhattan rings).
inline constexpr int kNearLandingRange = 2;

// Seats an enemy that holds no cell: on the nearest cells its footprint fits (its SetGrid
// decides), searching from `preferred` out to kNearLandingRange, else from `fallback` out
// over the whole map. Its object is moved there and its box collider enabled. False when
// nothing fits (or the enemy is dead).
bool PlaceOnNearestFreeCell(Character& owner, Grid* preferred, Grid* fallback);
