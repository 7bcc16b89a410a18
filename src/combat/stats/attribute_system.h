#pragma once

#include <array>
#include <memory>
#include <vector>

#include "combat/stats/stat_modifier.h"
#include "combat/stats/stat_type.h"
#include "engine/core/component.h"
#include "engine/util/delegate.h"

class ICharacterBaseStats;

// The ten stats of one character: base values taken at Initialize, plus modifiers added by
// blessings, conditions and karma upgrades. A source holds at most one modifier per stat.
//
// final = (1 + sum of Percent values) x (base + sum of Const values), in float arithmetic;
// Hp, Energy, Attack, Cooldown and Range are then rounded (RoundStat). Nothing is clamped:
// readers that need a floor apply it themselves (the health system's maximum health).
//
// Values are computed lazily: a change marks the stats dirty and the next read recomputes
// all ten at once.
class AttributeSystem : public engine::Component {
  public:
    using ModifierList = std::vector<std::shared_ptr<StatModifier>>;

    // Takes the base values from `character` and drops every modifier, then has the karma
    // manager (when one is provided) add the permanent upgrades. Called each time a
    // character is placed, also when a pooled one is reused.
    void Initialize(const ICharacterBaseStats& character);

    // The character's base value for a stat; 0 for Cooldown, Range and values outside the
    // enumeration.
    static float GetBaseValue(StatType stat, const ICharacterBaseStats& character);
    // The base value taken at the last Initialize (0 before it).
    float BaseValue(StatType stat) const;

    // Replaces the modifier that the new one's source already has on that stat, whatever
    // its type, and marks the stats dirty without raising the stats event. A stat outside
    // the enumeration or a null modifier is ignored.
    void AddModifier(StatType stat, std::shared_ptr<StatModifier> modifier);
    void AddModifier(StatType stat, StatModifier modifier);
    // Removes the source's modifiers from every stat, then SetDirty (also when there were
    // none).
    void RemoveAllModifiersFromSource(StatSource source);
    // Removes the source's modifier from one stat; true when there was one, which marks the
    // stats dirty (SetDirty).
    bool RemoveModifierFromSource(StatType stat, StatSource source);

    // Marks the stats dirty and raises EventManager::OnStatsRecalculated at once.
    void SetDirty();
    // Recomputes all ten stats, clears the dirty mark and raises the stats event.
    void RecalculateStats();
    void ForceRecalculate() { RecalculateStats(); }
    // The final value, recomputing first when dirty; 0 outside the enumeration.
    float GetCalculateStat(StatType stat);

    static bool ShouldRound(StatType stat);
    bool isDirty() const { return isDirty_; }
    // Empty for a stat outside the enumeration.
    const ModifierList& Modifiers(StatType stat) const;

    // Has the karma manager put the current permanent upgrades on these stats.
    void ReapplyKarma();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::array<ModifierList, kStatTypeCount> statModifiers_;
    std::array<float, kStatTypeCount> baseStats_{};
    std::array<float, kStatTypeCount> cachedStats_{};
    bool isDirty_ = true;
    engine::Subscription karmaSubscription_;
};
