#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "world/damage/damage_info.h"
#include "world/damage/faction.h"
#include "world/damage/i_damageable.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// The health and shield of a character. A hit that counts is rolled against the block
// chance, then the shield absorbs first and the health takes the rest; immortality spells
// make it ignore hits while any of them runs.
//
// Events and hooks run synchronously inside the operation that raises them, in subscription
// order; a hook's result is its last handler's. TakeDamage raises OnBlocked alone, or in
// order OnShieldTakingDamage, OnShieldChanged, OnHealthChanged, OnDamaged, OnFatalDamage,
// OnDied.
class HealthSystem : public engine::Component, public IDamageable {
  public:
    // Effect id (Player category) shown where a hit was blocked.
    static constexpr int kBlockEffectId = 1006;

    Faction faction = Faction::Player;

    engine::Delegate<void(int newHp, int previousHp, int maxHp)> OnHealthChanged;
    engine::Delegate<void(int shield)> OnShieldChanged;
    engine::Delegate<void()> OnDied;
    engine::Delegate<void(DamageInfo)> OnDamaged;
    engine::Delegate<void(DamageInfo)> OnBlocked;
    // True vetoes death.
    engine::Delegate<bool(DamageInfo)> OnFatalDamage;
    // Replaces the amount of a shield gain.
    engine::Delegate<int(int amount)> OnShieldRestoring;
    // Replaces how much shield a hit removes (health still takes only what was not absorbed).
    engine::Delegate<int(int absorbed)> OnShieldTakingDamage;

    TESSERA_FIELDS(faction)

    // Full health from `getMaxHp`, the shield from `initialShield` (floored to an integer,
    // never negative; none gives 0); raises OnHealthChanged then OnShieldChanged.
    void Initialize(std::function<float()> getMaxHp, std::function<float()> getDefenceChance,
                    std::function<float()> initialShield = {});

    // IDamageable
    bool IsHittable() const override { return currentHp_ > 0; }
    bool IsImmortal() const override { return immortalRequestCount() > 0; }
    float CurrentDurability() const override { return static_cast<float>(currentHp_); }
    float MaxDurability() const override { return static_cast<float>(MaxHp()); }
    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    Faction GetFaction() const override { return faction; }
    void TakeDamage(DamageInfo info) override;

    // The maximum-health provider's value truncated toward zero, and never below 1: a stat
    // total at or under zero would otherwise make a character that is dead on arrival and
    // cannot be healed. 1 before Initialize.
    int MaxHp() const;
    int CurrentHp() const { return currentHp_; }
    int CurrentShield() const { return currentShield_; }
    // The immortality spells now running. Counted from the spells' routines rather than
    // kept as a tally, so a spell stopped with its object (a pooled enemy put away
    // mid-spell) cannot leave the character immortal for good.
    int immortalRequestCount() const;

    // Where damage numbers appear: the anchor when set, else this object.
    engine::Transform& DamageNumberAnchor() const;
    void SetDamageNumberAnchor(engine::GameObject* anchor) { damageNumberAnchor_ = anchor; }

    // A chance given as a fraction or a percentage, as a fraction: above 1 is read as a
    // percentage (clamped to 0..1); anything else is floored at 0.
    static float NormalizeChance(float raw);

    // Ignored while dead; caps at MaxHp.
    void Heal(int healAmount);
    // Ignored for 0 or while dead. A positive amount passes OnShieldRestoring first; a
    // negative one lowers the shield (not below 0) without it.
    void AddShield(int amount);
    void RestoreShield(int amount) { AddShield(amount); }
    // Health clamped to 0..MaxHp and shield floored at 0, both truncated; works while dead,
    // which is how a vetoed death or saved vitals are restored.
    void SetCurrentHealth(float hp, float shield);
    void Die() { OnDied.Invoke(); }
    void ChangeFaction(Faction newFaction) { faction = newFaction; }

    // One spell of `duration` seconds of game time; spells overlap by counting.
    void ApplyImmortal(float duration);
    // Ends every running spell at once.
    void ReleaseImmortal();

  private:
    engine::Routine ImmortalRoutine(float duration, uint64_t spell);
    void ShowBlockEffect();

    std::function<float()> getMaxHp_;
    std::function<float()> getDefenceChance_;
    engine::Ref<engine::GameObject> damageNumberAnchor_;
    int currentHp_ = 0;
    int currentShield_ = 0;
    uint64_t nextSpell_ = 1;
    std::vector<std::pair<uint64_t, engine::RoutineHandle>> immortalRoutines_;
};
