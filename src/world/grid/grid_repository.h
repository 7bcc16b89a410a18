#pragma once

#include <vector>

#include "core/singleton.h"
#include "engine/math/vec.h"
#include "world/grid/grid_array.h"
#include "world/grid/grid_types.h"

class GridEntity;

// The one store of the world's cells. Empty (every lookup null) until the stage builder
// hands it an array; the next stage replaces the array, so cells must not be kept across a
// stage change.
class GridRepository : public Singleton<GridRepository> {
  public:
    engine::Int2 mapGridSize() const { return mapGridSize_; }
    void SetMapGridSize(engine::Int2 size) { mapGridSize_ = size; }

    void Initialize(GridArray generatedGridData);
    // The same as Initialize with a new columns x rows array, reusing the current cells'
    // storage when the size is unchanged.
    void ResetCells(int columns, int rows);
    // A stage writes only the cells of its rooms' areas, so the next stage need empty only
    // those: clearing the whole store costs more than building the rooms. An area is
    // recorded before anything is placed in it; ResetUsedAreas falls back to ResetCells when
    // the size changes. Builds with assertions check that every other cell is still empty.
    void MarkAreaInUse(engine::Int2 origin, int size);
    void ResetUsedAreas(int columns, int rows);

    bool IsInBounds(int x, int y) const {
        return x >= 0 && x < mapGridSize_.x && y >= 0 && y < mapGridSize_.y &&
               x < gridArray_.columns() && y < gridArray_.rows();
    }
    bool IsInBounds(engine::Int2 pos) const { return IsInBounds(pos.x, pos.y); }

    Grid* GetGridAt(int x, int y) { return IsInBounds(x, y) ? &gridArray_.At(x, y) : nullptr; }
    Grid* GetGridAt(engine::Int2 pos) { return GetGridAt(pos.x, pos.y); }
    // Truncates toward zero, so -0.5 is column 0; z is ignored. Positions far outside the
    // map (or not numbers) give null rather than an out-of-range conversion.
    Grid* GetGridAt(engine::Vec3 pos) {
        if (!(pos.x > -1.0f && pos.x < 2147483520.0f && pos.y > -1.0f && pos.y < 2147483520.0f))
            return nullptr;
        return GetGridAt(static_cast<int>(pos.x), static_cast<int>(pos.y));
    }

    void SetGridObject(Grid* grid, GridEntity* obj);

    Grid* GetUpperGrid(const Grid* fromGrid, int distance);
    Grid* GetUnderGrid(const Grid* fromGrid, int distance);
    Grid* GetLeftGrid(const Grid* fromGrid, int distance);
    Grid* GetRightGrid(const Grid* fromGrid, int distance);

    static engine::Int2 GetLocalDirectionOffset(Direction facing, LocalDirection local);
    static engine::Vec3 GetLocalDirectionOffsetFromVec3(Direction facing, LocalDirection local);

    Grid* GetGridFrom(const Grid* startGrid, Direction facingDirection,
                      LocalDirection localDirection, int distance);
    Grid* GetGridInDirection(const Grid* startGrid, Direction direction);
    static int GetManhattanDistance(const Grid* start, const Grid* end);

  private:
    struct Area {
        engine::Int2 origin;
        int size = 0;
        bool operator==(const Area&) const = default;
    };
    engine::Int2 mapGridSize_;
    GridArray gridArray_;
    std::vector<Area> areasInUse_;
};
