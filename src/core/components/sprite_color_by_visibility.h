#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/light/light_collider.h"
#include "engine/render/light/light_event_listener.h"
#include "engine/render/sprite_renderer.h"

// Tints a lit sprite by how much light reaches it: every frame the sprite's colour eases
// toward the mix of shadowColor and litColor that the light-event listener's visibility
// calls for, covering transitionSpeed x the scaled frame time of the remaining distance
// (all of it once that reaches 1). The sprite renderer, listener and collider are its
// object's own; the collider is made a receiver only, so the sprite is lit without
// shadowing its neighbours.
class SpriteColorByVisibility : public engine::Component {
  public:
    engine::Color litColor{1, 1, 1, 1};
    engine::Color shadowColor{0, 0, 0, 1};
    float transitionSpeed = 5;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void FindParts();

    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Ref<engine::LightEventListener> eventListener_;
    engine::Ref<engine::LightCollider> lightCollider_;
};
