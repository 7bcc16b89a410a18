/*
 * Awake subscribes to the Animator found on the object, each state entry is compared with the
 * watched state, and OnDestroy ends the subscription.
 */
#include "combat/character/parameter_refresh.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

void ParameterRefresh::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (!animator_) {
        engine::Log::Warning("[ParameterRefresh] no Animator on '", gameObject().name(), "'");
        return;
    }
    handler_ = animator_->onStateEnter.Add(this, &ParameterRefresh::OnStateEnter);
}

void ParameterRefresh::OnDestroy() {
    // Null when Awake found no animator; there is then no subscription to remove.
    if (engine::Animator* animator = animator_.get()) animator->onStateEnter.Remove(handler_);
}

void ParameterRefresh::OnStateEnter(engine::Animator& animator, const std::string& entered) {
    if (entered == state && !parameter.empty()) animator.SetBool(parameter, false);
}
