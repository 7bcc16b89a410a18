/*
 * Turns room entries, moves, hits and elapsed time into attribute modifiers for the player. Each
 * constructor reads its grade values and hooks its handlers up with Listen; the handlers add
 * modifiers tagged with the address of a ModifierSource member, and cleanup removes them by that
 * same address. The first two effects also write their progress to the instance's custom state
 * value, from which a new effect resumes. The last two leave the end of a buff to a routine that
 * adds the modifier, waits and removes it, so stopping that routine early leaves the removal to
 * someone else.
 */
#include "blessings/effects/timed_stat_effects.h"

#include <algorithm>
#include <cmath>

#include "combat/attacks/attack_system.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

// The comparison is strict, so a chance of 0 fails for any draw that is not negative.
bool Roll(float chance) {
    return engine::Random::Value() < chance;
}

}  // namespace

// ---- decimal system

ActiveDecimalSystemEffect::ActiveDecimalSystemEffect(Player& player,
                                                     const ConditionList& conditions,
                                                     std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    int steps = static_cast<int>(std::trunc(instance_->customStateValue()));
    // The cap must be known before the split: SplitSteps limits the stacks to maxStacks_, which is
    // still 0 until this call.
    RecalculateStats();
    SplitSteps(steps);
    if (AttributeSystem* stats = Stats()) {
        // Penalty and stack bonus have separate owners, so the bonus can be replaced on its own
        // while the penalty stays for the whole life of the effect.
        stats->AddModifier(StatType::Attack,
                           StatModifier(kPenalty, ModifierType::Percent, &attackDebuffOwner_));
        stats->AddModifier(StatType::Attack,
                           StatModifier(static_cast<float>(currentStacks_) * kPerStack,
                                        ModifierType::Percent, &stackingAttackBuffOwner_));
        stats->ForceRecalculate();
    }
    if (CharacterMove* move = player.moveSystem())
        Listen(move->OnMoveEnd, [this](Character& c, Grid* g) { OnPlayerMoved(c, g); });
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnRoomEnter, [this](const Room* room) { OnFloorCleared(room); });
}

// Undoes the packing that OnPlayerMoved writes. With a cap of 2, a counter of 37 gives min(3, 2) =
// 2 stacks and 7 steps; the stack above the cap is dropped, the loose steps are kept.
void ActiveDecimalSystemEffect::SplitSteps(int steps) {
    currentStacks_ = std::min(steps / kStepsPerStack, maxStacks_);
    currentSteps_ = steps % kStepsPerStack;
}

void ActiveDecimalSystemEffect::RecalculateStats() {
    ReadCount(BlessTag::Scale, maxStacks_);
}

// The tenth step is exchanged for a stack: at 9 steps and 1 stack with a cap of 3, a move leads to
// 2 stacks and 0 steps, stored as 20.
void ActiveDecimalSystemEffect::OnPlayerMoved(Character&, Grid*) {
    ++currentSteps_;
    if (currentSteps_ >= kStepsPerStack) {
        if (currentStacks_ < maxStacks_) {
            ++currentStacks_;
            UpdateStackingBuff();
        }
        // Runs at the cap as well, so the steps go on cycling and stay below 10. Otherwise the
        // stored counter would read as more stacks than the player holds.
        currentSteps_ = 0;
    }
    instance_->SetCustomStateValue(
        static_cast<float>(currentSteps_ + kStepsPerStack * currentStacks_));
}

void ActiveDecimalSystemEffect::UpdateStackingBuff() {
    AttributeSystem* stats = Stats();
    if (!stats) return;
    // The old bonus goes first because the new modifier carries the full total, not the
    // difference: going from 1 stack to 2 replaces 0.09 with 0.18.
    stats->RemoveAllModifiersFromSource(&stackingAttackBuffOwner_);
    stats->AddModifier(StatType::Attack,
                       StatModifier(static_cast<float>(currentStacks_) * kPerStack,
                                    ModifierType::Percent, &stackingAttackBuffOwner_));
    stats->ForceRecalculate();
    Broadcast();
}

void ActiveDecimalSystemEffect::OnGradeUpgraded() {
    RecalculateStats();
    // A higher cap changes nothing at once, since the stacks still have to be earned; only a cap
    // below the current stacks needs the modifier rebuilt.
    if (maxStacks_ < currentStacks_) {
        currentStacks_ = maxStacks_;
        UpdateStackingBuff();
    }
}

void ActiveDecimalSystemEffect::OnFloorCleared(const Room*) {
    engine::Log::Info("[십진법 시스템] 새로운 방에 진입하여 스택을 초기화합니다.");
    currentSteps_ = 0;
    currentStacks_ = 0;
    instance_->SetCustomStateValue(0);
    // With 0 stacks this swaps the bonus for a modifier of 0. The standing penalty has its own
    // owner and is not touched.
    UpdateStackingBuff();
}

void ActiveDecimalSystemEffect::LoadState(const std::shared_ptr<BlessInstance>& saveData) {
    if (!saveData) return;
    instance_ = saveData;
    int steps = static_cast<int>(std::trunc(instance_->customStateValue()));
    // Same order as in the constructor: the cap is read before SplitSteps uses it.
    RecalculateStats();
    SplitSteps(steps);
    UpdateStackingBuff();
}

// Removes both owners' modifiers but leaves the instance's counter alone, so an effect built later
// from the same instance resumes its steps and stacks.
void ActiveDecimalSystemEffect::OnCleanUp() {
    if (AttributeSystem* stats = Stats()) {
        stats->RemoveAllModifiersFromSource(&attackDebuffOwner_);
        stats->RemoveAllModifiersFromSource(&stackingAttackBuffOwner_);
        stats->ForceRecalculate();
    }
}

// ---- glass tome

ActiveGlassTomeEffect::ActiveGlassTomeEffect(Player& player, const ConditionList& conditions,
                                             std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // The stored counter is the stack count itself, and each stack is worth 1 point of constant
    // attack, so the same number serves as the modifier's value.
    bonusAttackStacks_ = static_cast<int>(std::trunc(instance_->customStateValue()));
    if (bonusAttackStacks_ > 0)
        if (AttributeSystem* stats = Stats())
            stats->AddModifier(StatType::Attack,
                               StatModifier(static_cast<float>(bonusAttackStacks_),
                                            ModifierType::Const, &attackBuffOwner_));
    if (HealthSystem* health = Health())
        Listen(health->OnDamaged, [this](DamageInfo) { OnPlayerDamaged(); });
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnRoomEnter, [this](const Room* room) { OnFloorCleared(room); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveGlassTomeEffect::RecalculateStats() {
    ReadValue(BlessTag::Chance, currentChance_);
}

void ActiveGlassTomeEffect::OnFloorCleared(const Room*) {
    // The chance is drawn only when no damage was taken. The flag starts as false, so the first
    // room entry after creation can already earn a stack.
    if (!wasDamagedThisFloor_ && Roll(currentChance_)) {
        if (AttributeSystem* stats = Stats()) {
            // Swaps the whole bonus instead of adding 1 to it: with 3 stacks, the constant 3 is
            // removed and a constant 4 is added. Without an attribute system the stack is not
            // counted either, which keeps counter and modifier in step.
            stats->RemoveAllModifiersFromSource(&attackBuffOwner_);
            ++bonusAttackStacks_;
            instance_->SetCustomStateValue(static_cast<float>(bonusAttackStacks_));
            stats->AddModifier(StatType::Attack,
                               StatModifier(static_cast<float>(bonusAttackStacks_),
                                            ModifierType::Const, &attackBuffOwner_));
            stats->ForceRecalculate();
        }
    }
    // Cleared on every entry, whether or not a stack was earned, so one hit blocks only the next
    // entry's chance.
    wasDamagedThisFloor_ = false;
}

// The damage details are dropped by the listener, so the size of a hit plays no part. The flag
// outlasts the reset and also denies the stack at the next room entry.
void ActiveGlassTomeEffect::OnPlayerDamaged() {
    engine::Log::Info("[유리 책] 피격 감지! 누적된 공격력 보너스를 초기화합니다.");
    bonusAttackStacks_ = 0;
    wasDamagedThisFloor_ = true;
    instance_->SetCustomStateValue(0);
    RemoveAndRecalculate(&attackBuffOwner_);
}

void ActiveGlassTomeEffect::LoadState(const std::shared_ptr<BlessInstance>& saveData) {
    if (!saveData) return;
    if (AttributeSystem* stats = Stats())
        stats->AddModifier(StatType::Attack, StatModifier(std::trunc(saveData->customStateValue()),
                                                          ModifierType::Const, &attackBuffOwner_));
}

void ActiveGlassTomeEffect::OnCleanUp() {
    RemoveAndRecalculate(&attackBuffOwner_);
    engine::Log::Info("[ActiveGlassTomeEffect] 정리 완료.");
}

// ---- broken hourglass

ActiveBrokenHourglassEffect::ActiveBrokenHourglassEffect(Player& player,
                                                         const ConditionList& conditions,
                                                         std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnRoomEnter, [this](const Room* room) { OnFloorCleared(room); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveBrokenHourglassEffect::RecalculateStats() {
    ReadValue(BlessTag::Power, currentAttackBonus_);
    ReadValue(BlessTag::Time, currentDuration_);
}

void ActiveBrokenHourglassEffect::OnFloorCleared(const Room*) {
    engine::Log::Info("[부서진 모래시계] 효과 발동! ", currentDuration_, "초 동안 공격력 버프.");
    // Restarts the fade from full strength. Until the first room entry the elapsed time is the
    // largest float, which keeps Update idle.
    buffElapsedTime_ = 0;
    if (AttributeSystem* stats = Stats()) {
        stats->AddModifier(StatType::Attack,
                           StatModifier(currentAttackBonus_, ModifierType::Percent, &buffSource_));
        stats->ForceRecalculate();
    }
}

void ActiveBrokenHourglassEffect::Update(float deltaTime) {
    // Besides ending the fade, this guards the division below: a duration of 0 is never greater
    // than the elapsed time, so the method returns before dividing.
    if (IsCleanedUp() || !(buffElapsedTime_ < currentDuration_)) return;
    buffElapsedTime_ += deltaTime;
    // The last update usually overshoots the duration. The clamp then holds t at 1, so 8.5 s of an
    // 8 s fade gives a bonus of 0 and not a negative one.
    float t = std::clamp(buffElapsedTime_ / currentDuration_, 0.0f, 1.0f);
    if (AttributeSystem* stats = Stats()) {
        stats->AddModifier(StatType::Attack, StatModifier(currentAttackBonus_ * (1 - t),
                                                          ModifierType::Percent, &buffSource_));
        stats->ForceRecalculate();
    }
}

void ActiveBrokenHourglassEffect::OnCleanUp() {
    RemoveAndRecalculate(&buffSource_);
}

// ---- continuous charging

ActiveContinuousChargingEffect::ActiveContinuousChargingEffect(
    Player& player, const ConditionList& conditions, std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
    // Starts the first buff at once; timer_ begins at 0, so the next one follows a full Time value
    // later.
    ApplyBuff();
}

void ActiveContinuousChargingEffect::RecalculateStats() {
    ReadValue(BlessTag::Time, currentTime_);
}

void ActiveContinuousChargingEffect::Update(float deltaTime) {
    if (IsCleanedUp()) return;
    timer_ += deltaTime;
    if (currentTime_ <= timer_) {
        // Subtracting keeps the overshoot, so the rhythm does not drift: with a Time value of 12,
        // a timer at 12.3 goes on from 0.3. One update starts at most one buff.
        timer_ -= currentTime_;
        ApplyBuff();
    }
}

void ActiveContinuousChargingEffect::ApplyBuff() {
    Player* p = player();
    if (!p) return;
    // A routine still waiting would later remove everything from buffSource_, the new buff
    // included, and so cut it short.
    buffCoroutine_.Stop();
    buffCoroutine_ = p->StartRoutine(ApplyAndRemoveBuff_Coroutine());
}

engine::Routine ActiveContinuousChargingEffect::ApplyAndRemoveBuff_Coroutine() {
    if (AttributeSystem* stats = Stats()) {
        stats->AddModifier(StatType::Attack,
                           StatModifier(BUFF_VALUE, ModifierType::Const, &buffSource_));
        stats->SetDirty();
    }
    Broadcast();
    co_await engine::WaitForSeconds(BUFF_DURATION);
    // The attribute system is fetched again after the wait, because the pointer from before it may
    // no longer hold.
    if (AttributeSystem* stats = Stats()) {
        stats->RemoveAllModifiersFromSource(&buffSource_);
        stats->SetDirty();
    }
}

void ActiveContinuousChargingEffect::OnCleanUp() {
    // Stopping the routine also skips the removal at its end, so the modifier has to be taken off
    // explicitly below.
    buffCoroutine_.Stop();
    buffCoroutine_ = {};
    RemoveAndRecalculate(&buffSource_);
}

// ---- limit break

ActiveLimitBreakEffect::ActiveLimitBreakEffect(Player& player, const ConditionList& conditions,
                                               std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // Critical hits are announced by AttackSystem itself, so with an attack system of another type
    // nothing is hooked up and no hit starts the buff.
    if (auto* attacks = dynamic_cast<AttackSystem*>(player.attackSystem()))
        Listen(attacks->onCriticalHit, [this](IDamageable&) { OnPlayerCriticalHitTarget(); });
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
}

void ActiveLimitBreakEffect::RecalculateStats() {
    ReadValue(BlessTag::Time, currentDuration_);
    ReadValue(BlessTag::Chance, currentChance_);
}

// Every critical hit draws anew, also while the buff runs; a success then restarts the full
// duration.
void ActiveLimitBreakEffect::OnPlayerCriticalHitTarget() {
    if (Roll(currentChance_)) ApplyBuff();
}

void ActiveLimitBreakEffect::ApplyBuff() {
    Player* p = player();
    if (!p) return;
    // Ends the earlier wait so that its removal cannot hit the new buff. With a duration of 5 s
    // and successes at 0 s and 3 s, the buff ends at 8 s and not at 5 s.
    buffCoroutine_.Stop();
    buffCoroutine_ = p->StartRoutine(ApplyAndRemoveBuff_Coroutine());
}

engine::Routine ActiveLimitBreakEffect::ApplyAndRemoveBuff_Coroutine() {
    if (AttributeSystem* stats = Stats()) {
        // Both stats share one modifier object. Its value is negative, since a lower number means
        // quicker in these stats.
        auto modifier =
            std::make_shared<StatModifier>(SPEED_BUFF_VALUE, ModifierType::Percent, &buffSource_);
        stats->AddModifier(StatType::MoveSpeed, modifier);
        stats->AddModifier(StatType::AttackSpeed, modifier);
        stats->SetDirty();
    }
    Broadcast();
    // The duration is taken when the wait begins, so a grade upgrade during a buff counts from the
    // next one.
    co_await engine::WaitForSeconds(currentDuration_);
    if (AttributeSystem* stats = Stats()) {
        // Removal goes by source and not by stat, so one call covers both speeds.
        stats->RemoveAllModifiersFromSource(&buffSource_);
        stats->SetDirty();
    }
}

void ActiveLimitBreakEffect::OnCleanUp() {
    // As the stopped routine no longer reaches its own removal, cleanup takes the speed modifiers
    // off itself.
    buffCoroutine_.Stop();
    buffCoroutine_ = {};
    RemoveAndRecalculate(&buffSource_);
}
