/*
 * Builds the world circle from centre, radius and scale.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    Vec2 scale = WorldScaleAbs();
    // Radius 0.5 at scale (2, 3) gives 1.5.
    return Shape2D::Circle(WorldCenter(), std::max(radius, 0.0f) * std::max(scale.x, scale.y));
}

}  // namespace engine
