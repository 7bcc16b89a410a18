/*
 * Awake adds the missing lighting components first and copies the colours second, because
 * ApplyDefaults looks up the SpriteColorByVisibility that EnsureAll adds and does nothing without
 * it.
 */
#include "combat/character/sprite_2d_setup.h"

#include "core/components/sprite_color_by_visibility.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light/light_collider.h"
#include "engine/render/light/light_event_listener.h"

void Sprite2DSetup::Awake() {
    EnsureAll();
    ApplyDefaults();
}

void Sprite2DSetup::EnsureAll() {
    EnsureComponent<engine::LightEventListener>();
    // Lit like a surface while letting light through: a crowd must not shadow itself.
    engine::LightCollider& light = EnsureComponent<engine::LightCollider>();
    light.receivesLight = true;
    light.castsShadow = false;
    EnsureComponent<SpriteColorByVisibility>();
    engine::CircleCollider2D& circle = EnsureComponent<engine::CircleCollider2D>();
    circle.isTrigger = false;
    // Written on each call, also to a circle that was already there; a radius or offset changed
    // later needs another EnsureAll to reach the collider.
    circle.radius = circleRadius;
    circle.offset = circleOffset;
    circle.contactCaptureLayers = engine::LayerMask::None();
    circle.callbackLayers = engine::LayerMask::None();
}

void Sprite2DSetup::ApplyDefaults() {
    SpriteColorByVisibility* visibility = GetComponent<SpriteColorByVisibility>();
    if (!visibility) return;
    visibility->litColor = litColor;
    visibility->shadowColor = shadowColor;
    visibility->transitionSpeed = transitionSpeed;
}
