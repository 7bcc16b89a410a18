#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

// Spins its object at a steady rate in its own space, in scaled time (so it stops while
// the game is paused).
class Rotator : public engine::Component {
  public:
    // Degrees per second about x, y and z. Transforms here turn about z only, so x and y
    // are kept for the templates that set them but have no effect.
    engine::Vec3 rotationSpeed;

  protected:
    void Update() override;
};
