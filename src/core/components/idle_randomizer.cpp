/*
 * Subscribes to the animator's state exits while enabled and rolls the next idle variant at each
 * exit from the idle loop.
 */
#include "core/components/idle_randomizer.h"

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

void IdleRandomizer::OnEnable() {
    if (!animator_) animator_ = GetComponent<engine::Animator>();
    if (!animator_) {
        if (!warnedMissing_)
            engine::Log::Warning("[IdleRandomizer] no Animator on '", gameObject().name(),
                                 "'; idle variants stay as they are");
        // Set so that enabling again without an animator stays quiet; the search itself is
        // repeated each time.
        warnedMissing_ = true;
        return;
    }
    exitSubscription_ =
        engine::Subscription::Attach(animator_->onStateExit, this, &IdleRandomizer::OnStateExit);
}

void IdleRandomizer::OnDisable() {
    // Ends the subscription, so no exits are handled while disabled.
    exitSubscription_.Reset();
}

void IdleRandomizer::OnStateExit(engine::Animator& animator, const std::string& state) {
    if (state != "IdleLoop") return;
    // The upper bound is exclusive: 0 and 1 give variant 1, 2 and 3 give variant 2, and 4 to 9
    // give 0.
    int roll = engine::Random::Range(0, 10);
    int variant = roll < 2 ? 1 : roll < 4 ? 2 : 0;
    animator.SetInt("idleRandom", variant);
}
