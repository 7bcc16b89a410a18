#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

// Equips a sprite object for the 2D lighting: a light-event listener and a light collider
// (lit, casting no shadow), a SpriteColorByVisibility that eases the sprite between its lit
// and shadow colours, and a solid circle collider that takes part in no contact, whose only
// use is the shape the light sees. Runs when the component is created.
class Sprite2DSetup : public engine::Component {
  public:
    engine::Color litColor{1, 1, 1, 1};
    engine::Color shadowColor{0, 0, 0, 1};
    float transitionSpeed = 5;
    float circleRadius = 0.35f;
    engine::Vec2 circleOffset{0, 0.25f};

    // Adds whatever of the four is missing and sets up the two colliders.
    void EnsureAll();
    // Copies the colours and the speed into the SpriteColorByVisibility, when there is one.
    void ApplyDefaults();

    // The object's component of type T, added when there is none.
    template <class T>
    T& EnsureComponent() {
        if (T* existing = GetComponent<T>()) return *existing;
        return gameObject().AddComponent<T>();
    }

  protected:
    void Awake() override;
};
