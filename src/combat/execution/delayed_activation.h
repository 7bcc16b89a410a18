#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

// Runs one callback after a delay of game (scaled) time, then removes itself; its object
// stays.
class DelayedActivation : public engine::Component {
  public:
    void Setup(float delay, std::function<void()> onActivate);

  private:
    engine::Routine Run(float delay, std::function<void()> onActivate);
};
