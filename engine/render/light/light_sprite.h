#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

// A light drawn as a sprite, centred on its object. A stand-in until the sprite lighting
// pass exists: it only holds what effects drive (a torch's flicker changes the scale)
// and what that pass will read; nothing draws it yet.
class LightSprite : public Component {
  public:
    // Size of the light's sprite, in multiples of its own size, before the object's scale.
    Vec2 scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }

  private:
    Vec2 scale_{1, 1};
};

}  // namespace engine
