/*
 * Eases a sprite's colour toward the one its light visibility calls for. Awake and Start both
 * gather the parts, and Update does nothing until renderer and listener are both there.
 */
#include "core/components/sprite_color_by_visibility.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

void SpriteColorByVisibility::Awake() {
    FindParts();
}

void SpriteColorByVisibility::Start() {
    // Looked for again: code that builds an object may add this component before the
    // parts it tints and listens to.
    FindParts();
    // With both parts absent only the SpriteRenderer is named. A missing collider isn't reported,
    // as the tint works without it.
    if (!spriteRenderer_ || !eventListener_)
        engine::Log::Warning("[SpriteColorByVisibility] '", gameObject().name(), "' lacks a ",
                             !spriteRenderer_ ? "SpriteRenderer" : "LightEventListener",
                             "; its colour stays as it is");
    if (lightCollider_) lightCollider_->SetReceiverOnly();
}

void SpriteColorByVisibility::Update() {
    if (!spriteRenderer_ || !eventListener_) return;
    float visibility = std::clamp(eventListener_->visibility(), 0.0f, 1.0f);
    engine::Color target = engine::Color::Lerp(shadowColor, litColor, visibility);
    // At speed 5 a frame of 0.02 s covers 0.1 of the gap; one of 0.5 s would give 2.5, and the
    // clamp stops it at the target.
    float step = std::clamp(transitionSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    spriteRenderer_->SetColor(engine::Color::Lerp(spriteRenderer_->color(), target, step));
}

// Fills only the references still empty, so calling it twice keeps what was found.
void SpriteColorByVisibility::FindParts() {
    if (!spriteRenderer_) spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    if (!eventListener_) eventListener_ = GetComponent<engine::LightEventListener>();
    if (!lightCollider_) lightCollider_ = GetComponent<engine::LightCollider>();
}
