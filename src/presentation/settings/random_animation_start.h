#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

// Starts its object's animation state at a random point of its cycle, so a row of the same
// animated decoration does not move in step. Draws from the engine's seeded random source.
class RandomAnimationStart : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    std::string animationStateName;
    // The normalized time the state was started at; -1 before.
    float startedAt() const { return startedAt_; }

  protected:
    void Start() override;

  private:
    float startedAt_ = -1;
};
