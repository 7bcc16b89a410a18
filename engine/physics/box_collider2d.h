#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// An axis-aligned box trigger of `size` (before scale), centred on the object + offset.
class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_) : size(size_) {}

    Vec2 size{1, 1};

    // A negative side counts by its length (as a mirrored box would).
    Shape2D WorldShape() const override;
};

}  // namespace engine
