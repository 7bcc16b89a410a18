/*
 * Builds the world box from centre, size and scale.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    Vec2 scale = WorldScaleAbs();
    // Size (-2, 1) at scale (3, 3) gives 6 by 3.
    return Shape2D::Box(WorldCenter(), {std::abs(size.x) * scale.x, std::abs(size.y) * scale.y});
}

}  // namespace engine
