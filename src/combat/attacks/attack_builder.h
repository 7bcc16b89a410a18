#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// Caches the parts of an attack object's template when it is created: the sprite renderer
// and animator of its first child (the visual) and its second child (the shadow). Missing
// parts stay empty.
//
//   { "type": "AttackBuilder" }
class AttackBuilder : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> shadow;

  protected:
    void Awake() override;
};
