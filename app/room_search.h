#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec.h"

class Grid;
class GridEntity;
class GridRepository;

namespace tessera {

// Breadth-first search over one room's cells for the autoplay bot: 4-connected, every step
// costing 1, over the cells the player may step onto (free ground and soft breakables; not
// characters, reserved cells, features that block, holes or a locked exit). It answers only
// the first step of a shortest way, which is all the bot plays before it looks again. The
// buffers are kept between searches, so a search allocates nothing once the room's size is
// known.
class RoomSearch {
  public:
    using Goal = std::function<bool(const Grid&)>;

    // Neighbour order: up, right, down, left (the bot's W D S A).
    static constexpr int kNoWay = -1;

    // The heading (index into the order above) of the first step from `start` toward the
    // nearest cell of the area (lower-left `origin`, `size` cells) that `goal` accepts; the
    // start itself is not asked. kNoWay when no accepted cell can be reached.
    int FirstStepToward(GridRepository& cells, engine::Int2 origin, engine::Int2 size,
                        const Grid& start, const Goal& goal);

    // Whether the player could step onto the cell now.
    static bool Walkable(const Grid& cell);

  private:
    std::vector<int8_t> firstStep_;  // per cell of the area; -2 not reached yet
    std::vector<int32_t> queue_;
};

}  // namespace tessera
