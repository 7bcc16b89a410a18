#pragma once

#include <algorithm>

#include <vector>

#include "world/grid/grid.h"

// Column-by-row block of cells as the stage builder makes it. Cells never move once built,
// so pointers to them stay valid for as long as the array lives.
class GridArray {
  public:
    GridArray() = default;
    // Every cell (x, y) for 0 <= x < columns, 0 <= y < rows, with its own coordinates.
    GridArray(int columns, int rows) : columns_(columns), rows_(rows) {
        if (columns <= 0 || rows <= 0) {
            columns_ = rows_ = 0;
            return;
        }
        cells_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y)
                cells_.emplace_back(x, y);
    }

    // A fresh columns x rows map in place: when the size is unchanged the cells (and their
    // cover lists' storage) are reused, so moving between stages allocates nothing.
    void Reset(int columns, int rows) {
        if (columns <= 0 || rows <= 0 || columns != columns_ || rows != rows_) {
            *this = GridArray(columns, rows);
            return;
        }
        for (Grid& cell : cells_)
            cell.ResetContents();
    }

    // Empties the cells of a rectangle (clipped to the array), leaving the rest as it is.
    void ResetArea(int x0, int y0, int width, int height) {
        const int x1 = std::min(columns_, x0 + width), y1 = std::min(rows_, y0 + height);
        for (int x = std::max(0, x0); x < x1; ++x)
            for (int y = std::max(0, y0); y < y1; ++y)
                At(x, y).ResetContents();
    }
    bool AllEmpty() const {
        for (const Grid& cell : cells_)
            if (!cell.IsEmpty()) return false;
        return true;
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // No bounds test: callers check first.
    Grid& At(int x, int y) {
        return cells_[static_cast<size_t>(x) * static_cast<size_t>(rows_) + static_cast<size_t>(y)];
    }

  private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Grid> cells_;
};
