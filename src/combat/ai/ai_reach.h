#pragma once

#include <span>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "engine/math/vec.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_types.h"

// The cell rules of the enemy AI: how an authored offset turns with a facing, which cells an
// attack's range modules reach, and the sight square.

// Offsets are authored facing Up. Down mirrors the row only (x keeps its sign); Left and
// Right turn a quarter. Any other facing keeps the offset.
engine::Int2 TurnOffset(engine::Int2 offset, Direction facing);

// Directional range types are tried facing each of the four sides; the others as authored.
bool IsDirectionalRange(RangeType type);
// The facings a module is tried with, as a span over a static table.
std::span<const Direction> FacingsOf(RangeType type);

// Every cell the modules reach around `origin`, each once, in the order first reached. An
// enemy that may turn to any side counts a directional module's four copies together.
std::vector<Grid*> EffectArea(const std::vector<RangeModule>& ranges, const Grid* origin);
bool AreaContains(const std::vector<RangeModule>& ranges, const Grid* origin, const Grid* cell);

// Calls visit(cell) for the existing cells of the sight square (side 2 x size - 1) around
// `center`, columns ascending outside, rows ascending inside, until visit returns true.
// Allocates nothing, so a decision may scan every tick.
template <class Visit>
bool ScanSightSquare(const Grid* center, int size, Visit&& visit);

template <class Visit>
bool ScanSightSquare(const Grid* center, int size, Visit&& visit) {
    if (!center || size <= 0) return false;
    GridRepository* store = GridRepository::TryGetInstance();
    if (!store) return false;
    const int reach = size - 1;
    for (int x = center->x() - reach; x <= center->x() + reach; ++x)
        for (int y = center->y() - reach; y <= center->y() + reach; ++y)
            if (Grid* cell = store->GetGridAt(x, y); cell && visit(cell)) return true;
    return false;
}
