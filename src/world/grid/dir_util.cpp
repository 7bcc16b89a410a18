/*
 * Turns directions into cell offsets and vectors through plain switches, in a map where Up and
 * North are +y and Right and East are +x.
 */
#include "world/grid/dir_util.h"

namespace {
// The 32-bit float nearest the square root of one half.
constexpr float kHalfRoot = 0.70710677f;
}  // namespace

// An unlisted value gives the zero offset, so adding the result to a position leaves it where it
// was.
engine::Int2 DirUtil::ToOffset(CardinalDir dir) {
    switch (dir) {
        case CardinalDir::North:
            return {0, 1};
        case CardinalDir::East:
            return {1, 0};
        case CardinalDir::South:
            return {0, -1};
        case CardinalDir::West:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

engine::Vec3 DirUtil::ToVector3(CardinalDir dir) {
    engine::Int2 offset = ToOffset(dir);
    return {static_cast<float>(offset.x), static_cast<float>(offset.y), 0};
}

// Diagonals have length one like the straight directions (0.7071 squared, twice, is about 1), so
// scaling by a distance covers the same length either way. Unlisted values fall back to up, not to
// zero.
engine::Vec3 DirUtil::DirectionToVector3(Direction dir) {
    switch (dir) {
        case Direction::Up:
            return {0, 1, 0};
        case Direction::Down:
            return {0, -1, 0};
        case Direction::Left:
            return {-1, 0, 0};
        case Direction::Right:
            return {1, 0, 0};
        case Direction::UpLeft:
            return {-kHalfRoot, kHalfRoot, 0};
        case Direction::UpRight:
            return {kHalfRoot, kHalfRoot, 0};
        case Direction::DownLeft:
            return {-kHalfRoot, -kHalfRoot, 0};
        case Direction::DownRight:
            return {kHalfRoot, -kHalfRoot, 0};
        default:
            return {0, 1, 0};
    }
}

// Quarter turns swap the components and flip one sign, so results stay whole cells: {1, 2} becomes
// {2, -1} facing Right and {-2, 1} facing Left.
engine::Int2 DirUtil::TurnToFacing(engine::Int2 offset, Direction facing) {
    switch (facing) {
        case Direction::Down:
            return {-offset.x, -offset.y};
        case Direction::Left:
            return {-offset.y, offset.x};
        case Direction::Right:
            return {offset.y, -offset.x};
        default:
            return offset;
    }
}
