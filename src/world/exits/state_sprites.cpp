/*
 * Listens to the animator's state changes while enabled and swaps the sprite by a linear search,
 * where the first matching entry wins. The handler id guards against subscribing twice.
 */
#include "world/exits/state_sprites.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

void StateSprites::OnEnable() {
    if (!animator_) animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!renderer_) renderer_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!animator_ || handler_ != engine::HandlerId::None) return;
    handler_ = animator_->onStateEnter.Add(
        [this](engine::Animator&, const std::string& state) { Show(state); });
    // The event reports only later changes, so the state the animator is already in must be shown
    // here.
    Show(animator_->currentStateName());
}

void StateSprites::OnDisable() {
    if (animator_ && handler_ != engine::HandlerId::None) animator_->onStateEnter.Remove(handler_);
    handler_ = engine::HandlerId::None;
}

void StateSprites::Show(const std::string& state) {
    if (!renderer_) return;
    for (const Entry& entry : states)
        if (entry.state == state) {
            renderer_->SetSprite(entry.sprite);
            return;
        }
}
