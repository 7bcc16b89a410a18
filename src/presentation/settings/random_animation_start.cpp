/*
 * On start, plays the configured animator state from a random normalized time.
 */
#include "presentation/settings/random_animation_start.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

void RandomAnimationStart::Start() {
    anim = GetComponent<engine::Animator>();
    // Tested before the animator, so an empty name is logged even without one; startedAt_ then
    // stays -1.
    if (animationStateName.empty()) {
        engine::Log::Error("Animation State Name is not set on ", gameObject().name());
        return;
    }
    if (!anim) return;
    startedAt_ = engine::Random::Range(0.0f, 1.0f);
    anim->Play(animationStateName, startedAt_);
}
