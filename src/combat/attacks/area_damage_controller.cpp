/*
 * Times a damage zone and tracks who stands in it. Setup supplies the attacker and starts the
 * clock; Update runs it and destroys the object at the end. The trigger callbacks keep the target
 * list, and they add nothing while there is no attacker.
 */
#include "combat/attacks/area_damage_controller.h"

#include <algorithm>

#include "combat/attacks/attack_instance.h"
#include "combat/health/i_attacker.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "world/damage/i_damageable.h"

void AreaDamageController::Setup(IAttacker* _attacker, const AttackRecipe& attackRecipe,
                                 std::shared_ptr<AttackInstance> _attackInstance, float _duration,
                                 float _tickInterval) {
    attacker = _attacker;
    recipeInAttackInstance = attackRecipe;
    attackInstance = std::move(_attackInstance);
    duration = _duration;
    tickInterval = _tickInterval;
    currentDuration = 0;
    currentTickTime = 0;
    setUp_ = true;
}

std::vector<IDamageable*> AreaDamageController::targetsInArea() const {
    std::vector<IDamageable*> out;
    for (const Target& target : targets_)
        if (target.object) out.push_back(target.damageable);
    return out;
}

bool AreaDamageController::Contains(const IDamageable& target) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&target](const Target& t) { return t.object && t.damageable == &target; });
}

void AreaDamageController::Update() {
    if (!setUp_) return;
    currentDuration += engine::Time::deltaTime();
    if (currentDuration >= duration) {
        // Stops the clock, so another Update before the object is gone does not ask for its
        // destruction again.
        setUp_ = false;
        engine::Destroy(&gameObject());
        return;
    }
    if (tickInterval > 0) {
        currentTickTime += engine::Time::deltaTime();
        // Drops the overshoot: an interval of 0.5 with frames of 0.2 s restarts at 0.6, not at
        // 0.1.
        if (currentTickTime >= tickInterval) currentTickTime = 0;
    }
}

void AreaDamageController::OnDestroy() {
    targets_.clear();
}

void AreaDamageController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Without an attacker there is no side to tell friend from foe.
    if (!attacker) return;
    engine::GameObject& object = other.gameObject();
    auto* target = object.GetComponent<IDamageable>();
    if (!target || !target->IsHittable() || target->GetFaction() == attacker->GetFaction()) return;
    // A target with several colliders on its object enters once for each, but is listed once.
    if (Contains(*target)) return;
    targets_.push_back({engine::Ref(&object), target});
}

void AreaDamageController::OnTriggerExit2D(engine::Collider2D* other) {
    // A destroyed collider is not named: drop whatever is gone.
    IDamageable* leaving = other ? other->gameObject().GetComponent<IDamageable>() : nullptr;
    // Any exit also sweeps out destroyed targets; the null check on leaving limits the call to
    // that sweep when no target is named.
    std::erase_if(targets_, [leaving](const Target& t) {
        return !t.object || (leaving && t.damageable == leaving);
    });
}
