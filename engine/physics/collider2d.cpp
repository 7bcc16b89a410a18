/*
 * Computes world-space geometry afresh from the transform for each query, and leaves contacts to
 * the PhysicsWorld that Awake registers with.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vec2 Collider2D::WorldCenter() const {
    Vec3 scale = transform().lossyScale();
    Vec2 position(transform().position());
    // The scale keeps its sign here, so mirroring flips the offset: 2 at scale -1 moves the centre
    // by -2.
    return {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
}

Vec2 Collider2D::WorldScaleAbs() const {
    Vec3 scale = transform().lossyScale();
    return {std::abs(scale.x), std::abs(scale.y)};
}

float Collider2D::Distance(const Collider2D& other) const {
    return ShapeDistance(WorldShape(), other.WorldShape());
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    return ShapesOverlap(WorldShape(), other.WorldShape());
}

// False when there is no current runtime or no PhysicsWorld, so it can be asked without either.
bool Collider2D::IsTouching(const Collider2D& other) const {
    Runtime* runtime = Runtime::TryCurrent();
    PhysicsWorld* world = runtime ? runtime->TryService<PhysicsWorld>() : nullptr;
    return world && world->AreTouching(*this, other);
}

void Collider2D::Awake() {
    Runtime::Current().Service<PhysicsWorld>().Register(*this);
}

}  // namespace engine
