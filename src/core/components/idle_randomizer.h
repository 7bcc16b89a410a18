#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

// Picks which idle variant follows the idle loop: each time the animator leaves the state
// "IdleLoop" it sets the int parameter "idleRandom" to 1 (20 %), 2 (20 %) or 0 (60 %),
// for the controller's transitions to read. It listens to the animator on its own object,
// or to the one it is given, while it is enabled.
class IdleRandomizer : public engine::Component {
  public:
    IdleRandomizer() = default;
    explicit IdleRandomizer(engine::Animator& animator) : animator_(animator) {}

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnStateExit(engine::Animator& animator, const std::string& state);

    engine::Ref<engine::Animator> animator_;
    engine::Subscription exitSubscription_;
    bool warnedMissing_ = false;
};
