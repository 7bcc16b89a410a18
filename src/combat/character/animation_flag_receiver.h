#pragma once

#include "engine/anim/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class Character;

// Sits on the "Sprite" child, where the animator raises the clips' events, and relays them
// to the character on its object or the nearest parent:
//   OnAttackTiming            the attack frame: the pending action attack fires
//   OnChangeColorOverTime(s)  outline from opaque white to opaque red over s seconds
//   OnResetColor(s)           outline from opaque red to transparent black over s seconds
// An event without its number takes 0.
class AnimationFlagReceiver : public engine::Component, public engine::AnimationEventReceiver {
  public:
    Character* character() const { return character_.get(); }

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    void OnAttackTiming();
    void OnChangeColorOverTime(float value);
    void OnResetColor(float value);

  protected:
    void Awake() override;

  private:
    engine::Ref<Character> character_;
};
