/*
 * Computes a character's stats from base values and per-source modifiers, and tells the rest of
 * the game when they change. Edits to the modifier lists only set isDirty_; the next
 * GetCalculateStat runs the recompute pass, and later reads come from the cache. Initialize must
 * run first, because it fills the base values that each pass starts from. Permanent karma upgrades
 * arrive as ordinary modifiers, at Initialize and again whenever the karma delegate fires while
 * the component is enabled.
 */
#include "combat/stats/attribute_system.h"

#include <algorithm>

#include "combat/stats/character_base_stats.h"
#include "combat/stats/karma_upgrades.h"
#include "combat/stats/stat_rounding.h"
#include "core/event_manager.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"

namespace {

// Without an event manager the notification is dropped; the stats themselves are unaffected.
void RaiseStatsRecalculated() {
    if (EventManager* events = EventManager::TryGetInstance()) events->OnStatsRecalculated.Invoke();
}

}  // namespace

void AttributeSystem::Initialize(const ICharacterBaseStats& character) {
    for (size_t i = 0; i < kStatTypeCount; ++i) {
        baseStats_[i] = GetBaseValue(static_cast<StatType>(i), character);
        cachedStats_[i] = 0;
        statModifiers_[i].clear();
    }
    // Comes after the loop, which would otherwise clear the upgrades just added.
    if (IKarmaUpgrades* karma = Neighbour<IKarmaUpgrades>()) karma->ApplyPermanentUpgradesTo(this);
    isDirty_ = true;
}

float AttributeSystem::GetBaseValue(StatType stat, const ICharacterBaseStats& character) {
    switch (stat) {
        case StatType::Hp:
            return character.BaseMaxHp();
        case StatType::Energy:
            return character.BaseEnergy();
        case StatType::DefenceRate:
            return character.BaseDefenceRate();
        case StatType::Attack:
            return character.BaseAttackDamage();
        case StatType::MoveSpeed:
            return character.BaseMoveSpeed();
        case StatType::CriticalRate:
            return character.BaseCriticalRate();
        case StatType::CriticalDamage:
            return character.BaseCriticalDamage();
        case StatType::AttackSpeed:
            return character.BaseAttackSpeed();
        // With a base of 0, Percent modifiers alone leave these at 0. Const 3 with Percent 0.5
        // gives 1.5 x 3 = 4.5, rounded to 5.
        case StatType::Cooldown:
        case StatType::Range:
            break;
    }
    return 0;
}

float AttributeSystem::BaseValue(StatType stat) const {
    std::optional<size_t> index = StatIndex(stat);
    return index ? baseStats_[*index] : 0.0f;
}

void AttributeSystem::AddModifier(StatType stat, std::shared_ptr<StatModifier> modifier) {
    std::optional<size_t> index = StatIndex(stat);
    if (!index) {
        engine::Log::Warning("[AttributeSystem] AddModifier: unknown stat ", static_cast<int>(stat),
                             " ignored.");
        return;
    }
    if (!modifier) return;
    ModifierList& list = statModifiers_[*index];
    // Erasing first keeps one modifier per source: a source that had Const 2 and now adds Percent
    // 0.1 keeps only the Percent. Modifiers with an empty source compare equal, so they replace
    // each other too.
    std::erase_if(list, [&](const auto& m) { return m->Source == modifier->Source; });
    list.push_back(std::move(modifier));
    isDirty_ = true;
}

void AttributeSystem::AddModifier(StatType stat, StatModifier modifier) {
    AddModifier(stat, std::make_shared<StatModifier>(modifier));
}

void AttributeSystem::RemoveAllModifiersFromSource(StatSource source) {
    for (ModifierList& list : statModifiers_)
        std::erase_if(list, [&](const auto& m) { return m->Source == source; });
    SetDirty();
}

bool AttributeSystem::RemoveModifierFromSource(StatType stat, StatSource source) {
    std::optional<size_t> index = StatIndex(stat);
    if (!index) return false;
    size_t removed =
        std::erase_if(statModifiers_[*index], [&](const auto& m) { return m->Source == source; });
    if (removed == 0) return false;
    SetDirty();
    return true;
}

void AttributeSystem::SetDirty() {
    // Set before the event, so a listener that reads a stat gets fresh values. That read
    // recomputes and raises the event again, nested in the first.
    isDirty_ = true;
    RaiseStatsRecalculated();
}

void AttributeSystem::RecalculateStats() {
    for (size_t i = 0; i < kStatTypeCount; ++i) {
        float constSum = 0;
        float percentSum = 0;
        for (const auto& modifier : statModifiers_[i]) {
            if (modifier->Type == ModifierType::Const)
                constSum += modifier->Value;
            else
                percentSum += modifier->Value;
        }
        // Percents add up rather than compound: base 10, Const 2, Percents 0.2 and 0.1 give 1.3 x
        // 12 = 15.6, stored as 16 for a rounded stat.
        float value = (1.0f + percentSum) * (baseStats_[i] + constSum);
        cachedStats_[i] = ShouldRound(static_cast<StatType>(i)) ? RoundStat(value) : value;
    }
    // Cleared before the event; otherwise a listener reading a stat would start another pass, and
    // so on without end.
    isDirty_ = false;
    RaiseStatsRecalculated();
}

float AttributeSystem::GetCalculateStat(StatType stat) {
    std::optional<size_t> index = StatIndex(stat);
    if (!index) return 0;
    if (isDirty_) RecalculateStats();
    return cachedStats_[*index];
}

bool AttributeSystem::ShouldRound(StatType stat) {
    switch (stat) {
        case StatType::Hp:
        case StatType::Energy:
        case StatType::Attack:
        case StatType::Cooldown:
        case StatType::Range:
            return true;
        case StatType::DefenceRate:
        case StatType::MoveSpeed:
        case StatType::CriticalRate:
        case StatType::CriticalDamage:
        case StatType::AttackSpeed:
            return false;
    }
    // Reached only by values outside the enumeration; the recompute pass hands in 0 to 9.
    return static_cast<int>(stat) > 9;
}

const AttributeSystem::ModifierList& AttributeSystem::Modifiers(StatType stat) const {
    // Static, so the returned reference stays valid after the call.
    static const ModifierList kNone;
    std::optional<size_t> index = StatIndex(stat);
    return index ? statModifiers_[*index] : kNone;
}

void AttributeSystem::ReapplyKarma() {
    if (IKarmaUpgrades* karma = Neighbour<IKarmaUpgrades>()) karma->ApplyPermanentUpgradesTo(this);
}

void AttributeSystem::OnEnable() {
    // Subscribes only if a karma manager is present at this moment.
    if (IKarmaUpgrades* karma = Neighbour<IKarmaUpgrades>())
        karmaSubscription_ = engine::Subscription::Attach(karma->OnPermanentKarmaChanged(), this,
                                                          &AttributeSystem::ReapplyKarma);
}

void AttributeSystem::OnDisable() {
    karmaSubscription_.Reset();
}
