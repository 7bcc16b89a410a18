#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"

namespace world_testing {

class TestCharacter : public GridEntity {
  public:
    bool IsCharacter() const override { return true; }
    MovementType MoveType() const override { return moveType; }
    engine::Int2 FootprintSize() const override { return footprint; }
    MovementType moveType = MovementType::Ground;
    engine::Int2 footprint{1, 1};
};

class TestFeature : public GridEntity {
  public:
    std::optional<BreakType> FeatureBreakType() const override { return breakType; }
    // The kind of movement makes no difference here: a soft breakable feature lets everything
    // through, and the other break types block everything.
    bool BlocksMovement(MovementType) const override {
        return breakType != BreakType::SoftBreakable;
    }
    BreakType breakType = BreakType::UnBreakable;
};

// Neither a character nor a feature, as an installed trap.
class TestTrap : public GridEntity {
  public:
    bool BlocksMovement(MovementType) const override { return false; }
};

class TestCover : public GridCover {
  public:
    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}
    bool BlocksMovement(MovementType moveType) const override {
        // Any movement other than Ground is decided by blocksFlying.
        return moveType == MovementType::Ground ? blocksGround : blocksFlying;
    }
    bool blocksGround = false;
    bool blocksFlying = false;
};

class TestTile : public GridTile {
  public:
    // Assigning one tells the cell, as a kind of tile whose ground changes must.
    class Flag {
      public:
        explicit Flag(TestTile& tile) : tile_(tile) {}
        // The value is stored before the notification, so a cell that asks the tile again gets the
        // new answer. Assigning an equal value notifies too. Assign a bool rather than another
        // Flag, as the reference member deletes copy assignment.
        Flag& operator=(bool value) {
            value_ = value;
            tile_.WalkabilityChanged();
            return *this;
        }
        operator bool() const { return value_; }

      private:
        TestTile& tile_;
        bool value_ = true;
    };
    bool IsWalkable() const override { return walkable; }
    bool IsFlyable() const override { return flyable; }
    // Both start out true without notifying, and at this point they merely store the reference to
    // the tile.
    Flag walkable{*this};
    Flag flyable{*this};
};

// A runtime with the cell store. Maps are drawn as rows, the first string the top row:
// '.' floor, '#' floor under a cover that blocks both kinds of movement, ' ' no tile.
class WorldTest : public ::testing::Test {
  protected:
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    // Must stay declared after runtime, since members are initialized in order and this one uses
    // it.
    GridRepository* store = &runtime.CreateGameObject("grid store").AddComponent<GridRepository>();

    // The first row sets the width, so the other rows must be equally long. An empty list gives a
    // 0 by 0 grid.
    void BuildMap(const std::vector<std::string>& rows) {
        const int h = static_cast<int>(rows.size());
        const int w = h ? static_cast<int>(rows[0].size()) : 0;
        store->Initialize(GridArray(w, h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Flips the rows, since y grows upwards while the text reads downwards. For {"#.",
                // ".."} h is 2, so the '#' in rows[0] ends up at (0, 1).
                char c = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
                if (c == ' ') continue;
                Place<Floor>(x, y);
                if (c == '#') {
                    auto& wall = Place<TestCover>(x, y);
                    wall.blocksGround = wall.blocksFlying = true;
                }
            }
        }
    }

    void BuildOpen(int w, int h) { BuildMap(std::vector<std::string>(h, std::string(w, '.'))); }

    Grid* At(int x, int y) { return store->GetGridAt(x, y); }

    // A new object with T initialized on cell (x, y).
    template <class T>
    T& Place(int x, int y) {
        auto& thing = runtime.CreateGameObject("thing").AddComponent<T>();
        thing.Initialize(At(x, y));
        return thing;
    }
    template <class T>
    T& Make() {
        // Unlike Place, this leaves the component uninitialized and on no cell.
        return runtime.CreateGameObject("thing").AddComponent<T>();
    }

    static std::vector<engine::Int2> Positions(const std::vector<Grid*>& cells) {
        std::vector<engine::Int2> out;
        for (const Grid* cell : cells)
            out.push_back(cell->pos());
        return out;
    }
};

}  // namespace world_testing
