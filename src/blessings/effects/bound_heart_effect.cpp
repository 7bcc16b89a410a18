/*
 * Takes one heart from the pool, sets it up for the player and gives it back at the end. The
 * constructor reads the grade's values, spawns the heart and subscribes to upgrades; an upgrade
 * reads the values again and pushes them into the same heart. The Attack bonus itself is applied
 * by the heart's BoundHeartController, so cleanup has to reach that component before the heart
 * returns to the pool.
 */
#include "blessings/effects/bound_heart_effect.h"

#include "blessings/effects/bound_heart_controller.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "combat/execution/attack_execution_context.h"
#include "combat/execution/module_executor.h"
#include "core/data/effect.h"
#include "core/data/effect_category.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

ActiveBoundHeartEffect::ActiveBoundHeartEffect(Player& player, const ConditionList& conditions,
                                               std::shared_ptr<BlessInstance> instance,
                                               AttackRecipe recipe, const AttackData* attackData)
    : BlessEffect(player, conditions, std::move(instance)), heartRecipe_(std::move(recipe)) {
    // With a null attack the effect keeps a default AttackData, and the heart is still spawned.
    if (attackData) heartAttackData_ = *attackData;
    // Must come before Instantiate, which hands the damage and range values to the controller.
    RecalculateStats();
    Instantiate();
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
}

void ActiveBoundHeartEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamage_);
    ReadValue(BlessTag::Time, currentTime_);
    ReadValue(BlessTag::Chance, currentChance_);
    ReadValue(BlessTag::Scale, currentRange_);
}

void ActiveBoundHeartEffect::Instantiate() {
    Player* p = player();
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    // Without a player or a pool manager no heart is made, and later upgrades only refresh the
    // stored values.
    if (!p || !pools) return;
    const engine::Vec3 at = p->transform().position();
    spawnedHeart_ = pools->Get<Effect>(kHeartEffectID, at, 0, EffectCategory::Bless);
    engine::GameObject* heart = spawnedHeart_.get();
    if (!heart) return;
    if (auto* executor = heart->GetComponent<ModuleExecutor>()) {
        // The recipe's module goes into the effect's own copy before the attack instance and the
        // context are built from it.
        heartAttackData_.behaviorModule = heartRecipe_.behaviorData.module;
        auto attackInstance = std::make_shared<AttackInstance>(heartAttackData_);
        auto* attacks = dynamic_cast<AttackSystem*>(p->attackSystem());
        AttackExecutionContext context(attacks, heartAttackData_, std::move(attackInstance), p, at,
                                       &p->transform(), engine::Vec3{0, 0, 0}, std::nullopt);
        executor->Initialize(context);
    }
    if (auto* controller = heart->GetComponent<BoundHeartController>()) {
        // Binding comes before UpdateStats, which works on the attribute system of the bound
        // player.
        controller->Initialize(*p);
        controller->UpdateStats(currentDamage_, currentRange_);
    }
}

void ActiveBoundHeartEffect::OnGradeUpgraded() {
    RecalculateStats();
    if (engine::GameObject* heart = spawnedHeart_.get())
        if (auto* controller = heart->GetComponent<BoundHeartController>())
            controller->UpdateStats(currentDamage_, currentRange_);
}

void ActiveBoundHeartEffect::OnCleanUp() {
    engine::GameObject* heart = spawnedHeart_.get();
    if (!heart) return;
    // Done while the heart is still held, so the player does not keep the bonus after the heart
    // has gone.
    if (auto* controller = heart->GetComponent<BoundHeartController>()) controller->CleanUp();
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Return(heart);
    else
        heart->SetActive(false);
    // Dropping the reference makes a second cleanup return early instead of handing the same heart
    // back twice.
    spawnedHeart_ = nullptr;
}
