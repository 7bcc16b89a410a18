#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A circle trigger centred on the object + offset. Under non-uniform scale it stays a
// circle: world radius = radius x max(|scale.x|, |scale.y|).
class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_) : radius(radius_) {}

    float radius = 0.5f;

    // A negative radius counts as 0: the circle then meets nothing.
    Shape2D WorldShape() const override;
};

}  // namespace engine
