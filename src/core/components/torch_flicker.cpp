/*
 * Drives the torch's flicker with a routine that rescales the light sprite from noise. Awake
 * records the resting scale and a random noise offset, OnEnable starts the loop, and OnDisable
 * stops it and restores that scale.
 */
#include "core/components/torch_flicker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/perlin_noise.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

void LightSpriteTorchFlicker::Awake() {
    lightSprite_ = GetComponent<engine::LightSprite>();
    // Taken once, before any flicker, so that enabling again never mistakes a flickering scale for
    // the resting one.
    if (lightSprite_)
        baseScale_ = lightSprite_->scale();
    else
        engine::Log::Warning("[LightSpriteTorchFlicker] no LightSprite on '", gameObject().name(),
                             "'; the torch does not flicker");
    radiusOffset_ = engine::Random::Range(0.0f, 100.0f);
}

void LightSpriteTorchFlicker::OnEnable() {
    if (!lightSprite_) return;
    // Disabling alone does not stop a component's routines, so OnDisable stops it; this
    // guards against a second loop if the engine ever delivers OnEnable twice.
    flickerRoutine_.Stop();
    flickerRoutine_ = StartRoutine(FlickerLoop());
}

void LightSpriteTorchFlicker::OnDisable() {
    // Stopped before the scale is restored, so no later step can overwrite it.
    flickerRoutine_.Stop();
    if (lightSprite_) lightSprite_->SetScale(baseScale_);
}

engine::Routine LightSpriteTorchFlicker::FlickerLoop() {
    while (true) {
        FlickerStep();
        co_await engine::WaitForSeconds(updateInterval);
    }
}

void LightSpriteTorchFlicker::FlickerStep() {
    if (!lightSprite_) return;
    // The loop keeps running with the shake off, so switching it on again takes effect at the next
    // step.
    if (!shakeRadius) {
        lightSprite_->SetScale(baseScale_);
        return;
    }
    float t = static_cast<float>(engine::Time::time()) * radiusSpeed;
    float noise = std::clamp(engine::PerlinNoise(t, radiusOffset_), 0.0f, 1.0f);
    // With the defaults, noise 0.5 gives 0.95 + 0.5 x 0.10 = 1.0, and 0 and 1 give the two limits.
    float multiplier = radiusMinMultiplier + noise * (radiusMaxMultiplier - radiusMinMultiplier);
    lightSprite_->SetScale(baseScale_ * multiplier);
}
