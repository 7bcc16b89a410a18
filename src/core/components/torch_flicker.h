#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/render/light/light_sprite.h"

// Makes a torch's light breathe: while enabled, every updateInterval seconds it scales the
// light sprite on its object between radiusMinMultiplier and radiusMaxMultiplier times
// its scale at creation, following smooth noise so the change never jumps. Each torch
// reads its own stretch of the noise, so torches side by side do not pulse in step.
// Disabled, the light goes back to its scale at creation.
class LightSpriteTorchFlicker : public engine::Component {
  public:
    bool shakeRadius = true;
    float radiusMinMultiplier = 0.95f;
    float radiusMaxMultiplier = 1.05f;
    // How fast the noise is walked: noise units per second of scaled time.
    float radiusSpeed = 3;
    // Seconds of scaled time between two changes of the scale.
    float updateInterval = 0.05f;

    float radiusOffset() const { return radiusOffset_; }
    engine::Vec2 baseScale() const { return baseScale_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine FlickerLoop();
    void FlickerStep();

    engine::Ref<engine::LightSprite> lightSprite_;
    float radiusOffset_ = 0;
    engine::Vec2 baseScale_{1, 1};
    engine::RoutineHandle flickerRoutine_;
};
