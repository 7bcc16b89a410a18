/*
 * Five blessings that change the player's stats directly, without an attack of their own. Each
 * reads its grade's values in RecalculateStats and writes a modifier keyed by the address of its
 * own ModifierSource member, so removing by that source leaves other effects' modifiers alone.
 * Blinders and spoon hold their bonus for as long as they live; holy water, the last leaf and
 * hunter's instinct follow shield, health or enemy count events. Those three also evaluate once in
 * the constructor, because the events report only later changes.
 */
#include "blessings/effects/constant_stat_effects.h"

#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/light2d.h"
#include "engine/util/log.h"
#include "world/room/room_controller.h"

namespace {

// Searches the player's object and its children; null when there is no light, and the blinders
// then change only Attack.
engine::Light2D* FindLight(Player& player) {
    return player.gameObject().GetComponentInChildren<engine::Light2D>();
}

int LivingEnemiesOfCurrentRoom() {
    GameManager* game = GameManager::TryGetInstance();
    // A current room that is not a RoomController counts as having no enemies, as does a missing
    // game manager.
    auto* room = game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr;
    return room ? room->GetAliveEnemyCount() : 0;
}

}  // namespace

// ---- blinders

ActiveBlindersEffect::ActiveBlindersEffect(Player& player, const ConditionList& conditions,
                                           std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    attributeSystem_ = player.attributeSystem();
    if (engine::Light2D* light = FindLight(player)) {
        lightComponent_ = light;
        // The size is recorded before the first RecalculateStats scales it; later upgrades and the
        // cleanup both start from this value.
        baseLightSize_ = light->size;
    }
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveBlindersEffect::RecalculateStats() {
    AttributeSystem* stats = attributeSystem_.get();
    // A blessing without a Power value adds no Attack modifier at all, rather than one of 0.
    if (stats && HasValue(BlessTag::Power)) {
        float power = 0;
        ReadValue(BlessTag::Power, power);
        stats->RemoveAllModifiersFromSource(&attackBuffOwner_);
        stats->AddModifier(StatType::Attack,
                           StatModifier(power, ModifierType::Percent, &attackBuffOwner_));
    }
    if (engine::Light2D* light = lightComponent_.get(); light && HasValue(BlessTag::Scale)) {
        float scale = 0;
        ReadValue(BlessTag::Scale, scale);
        // Scaled from the recorded size so upgrades do not compound: with a base of 5, a Scale of
        // 0.2 gives 6 and a later 0.4 gives 7, not 8.4.
        light->size = baseLightSize_ * (1 + scale);
    }
    if (stats) stats->ForceRecalculate();
}

void ActiveBlindersEffect::OnCleanUp() {
    if (AttributeSystem* stats = attributeSystem_.get()) {
        stats->RemoveAllModifiersFromSource(&attackBuffOwner_);
        stats->ForceRecalculate();
    }
    if (engine::Light2D* light = lightComponent_.get()) light->size = baseLightSize_;
    engine::Log::Info("[ActiveBlindersEffect] 정리 완료.");
}

// ---- spoon

ActiveSpoonEffect::ActiveSpoonEffect(Player& player, const ConditionList& conditions,
                                     std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // The shield is granted only here; an upgrade goes through ApplyBuff and raises the block
    // chance alone.
    if (HealthSystem* health = Health()) health->RestoreShield(2);
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
    ApplyBuff();
}

void ActiveSpoonEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDefenseBonus_);
}

void ActiveSpoonEffect::ApplyBuff() {
    AttributeSystem* stats = Stats();
    if (!stats) return;
    // Replaces the previous grade's modifier, so ApplyBuff can be called any number of times
    // without stacking.
    stats->RemoveAllModifiersFromSource(&buffSource_);
    stats->AddModifier(StatType::DefenceRate,
                       StatModifier(currentDefenseBonus_, ModifierType::Const, &buffSource_));
    stats->ForceRecalculate();
}

void ActiveSpoonEffect::OnGradeUpgraded() {
    RecalculateStats();
    ApplyBuff();
}

void ActiveSpoonEffect::OnCleanUp() {
    RemoveAndRecalculate(&buffSource_);
}

// ---- holy water

ActiveHolyWaterEffect::ActiveHolyWaterEffect(Player& player, const ConditionList& conditions,
                                             std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // The event carries the new shield, so the listener passes it on without asking the health
    // system.
    if (HealthSystem* health = Health())
        Listen(health->OnShieldChanged, [this](int shield) { ApplyBuff(shield); });
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
    HealthSystem* health = Health();
    // Covers shield the player already has when the blessing is gained.
    ApplyBuff(health ? health->CurrentShield() : 0);
}

void ActiveHolyWaterEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, bonusPerShield_);
}

void ActiveHolyWaterEffect::ApplyBuff(int currentShield) {
    AttributeSystem* stats = Stats();
    if (!stats) return;
    // With 0.5 per point, 3 shield gives 1.5 Attack; when the shield drops to 1 the modifier is
    // replaced by one of 0.5.
    float bonus = bonusPerShield_ * static_cast<float>(currentShield);
    stats->RemoveAllModifiersFromSource(&buffSource_);
    // At 0 shield the old modifier is removed and none takes its place.
    if (bonus > 0)
        stats->AddModifier(StatType::Attack,
                           StatModifier(bonus, ModifierType::Const, &buffSource_));
    stats->SetDirty();
}

void ActiveHolyWaterEffect::OnGradeUpgraded() {
    RecalculateStats();
    HealthSystem* health = Health();
    // An upgrade changes the rate but not the shield, so no shield event would bring the new rate
    // in.
    ApplyBuff(health ? health->CurrentShield() : 0);
}

void ActiveHolyWaterEffect::OnCleanUp() {
    RemoveAndRecalculate(&buffSource_);
}

// ---- the last leaf

ActiveTheLastLeafEffect::ActiveTheLastLeafEffect(Player& player, const ConditionList& conditions,
                                                 std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    if (HealthSystem* health = Health()) {
        // The event's numbers are ignored: the condition needs health and shield together, so both
        // listeners read them afresh.
        Listen(health->OnHealthChanged, [this](int, int, int) { CheckConditionAndApplyBuff(); });
        Listen(health->OnShieldChanged, [this](int) { CheckConditionAndApplyBuff(); });
    }
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
    CheckConditionAndApplyBuff();
}

void ActiveTheLastLeafEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentDamageBonus_);
}

void ActiveTheLastLeafEffect::CheckConditionAndApplyBuff() {
    HealthSystem* health = Health();
    AttributeSystem* stats = Stats();
    if (!health || !stats) return;
    // Health 2 with no shield meets the condition; gaining 1 shield or rising to 3 health ends it.
    bool holds = health->CurrentShield() <= 0 && health->CurrentHp() <= 2;
    if (holds && !isBuffActive_) {
        // The flag makes the modifier change only when the condition flips. It is set before the
        // recalculation, so a health event raised from there would not add the modifier twice.
        isBuffActive_ = true;
        stats->AddModifier(StatType::Attack,
                           StatModifier(currentDamageBonus_, ModifierType::Percent, &buffSource_));
        stats->ForceRecalculate();
    } else if (!holds && isBuffActive_) {
        isBuffActive_ = false;
        stats->RemoveAllModifiersFromSource(&buffSource_);
        stats->ForceRecalculate();
    }
}

void ActiveTheLastLeafEffect::OnGradeUpgraded() {
    RecalculateStats();
    CheckConditionAndApplyBuff();
}

void ActiveTheLastLeafEffect::OnCleanUp() {
    RemoveAndRecalculate(&buffSource_);
}

// ---- hunter's instinct

ActiveHuntersInstinctEffect::ActiveHuntersInstinctEffect(Player& player,
                                                         const ConditionList& conditions,
                                                         std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnEnemyCountChanged, [this](int n) { CheckConditionAndApplyBuff(n); });
    // The threshold must be read before the first check: its initial 0 would be met by any count,
    // even in an empty room.
    RecalculateStats();
    CheckConditionAndApplyBuff(LivingEnemiesOfCurrentRoom());
}

void ActiveHuntersInstinctEffect::RecalculateStats() {
    ReadCount(BlessTag::Scale, currentEnemyThreshold_);
}

void ActiveHuntersInstinctEffect::CheckConditionAndApplyBuff(int aliveEnemies) {
    AttributeSystem* stats = Stats();
    if (!stats) return;
    // With a threshold of 3, the third enemy switches the bonus on, a fourth changes nothing, and
    // falling to 2 removes it.
    if (aliveEnemies >= currentEnemyThreshold_) {
        if (isBuffActive_) return;
        isBuffActive_ = true;
        stats->AddModifier(StatType::CriticalRate,
                           StatModifier(CRIT_RATE_BONUS, ModifierType::Percent, &buffSource_));
        stats->SetDirty();
        // Reached only when the bonus switches on; further counts above the threshold return
        // earlier.
        Broadcast();
    } else if (isBuffActive_) {
        isBuffActive_ = false;
        stats->RemoveAllModifiersFromSource(&buffSource_);
        stats->SetDirty();
    }
}

void ActiveHuntersInstinctEffect::OnGradeUpgraded() {
    RecalculateStats();
    // A new threshold can flip the state with no change in numbers: with 4 enemies, going from 5
    // to 3 switches the bonus on.
    CheckConditionAndApplyBuff(LivingEnemiesOfCurrentRoom());
}

void ActiveHuntersInstinctEffect::OnCleanUp() {
    RemoveAndRecalculate(&buffSource_);
}
