#pragma once

#include <optional>
#include <vector>

#include "combat/attacks/attack_modifier.h"
#include "engine/math/vec.h"

class AttackData;
class IDamageable;

// The runtime state of one registered attack: its cooldown stamp and the sums of its bonuses.
// Owned by its registry (shared, so an attack object that holds it survives an unregister).
class AttackInstance {
  public:
    // Stamped with the current game time, so a newly registered attack waits one full
    // cooldown before it can fire.
    explicit AttackInstance(const AttackData& data);

    const AttackData* Data;
    // Seconds of game (scaled) time.
    double LastAttackTime = 0;

    // Sums of the permanent modifiers by kind; FinalPercentCooldownBonus has no kind and
    // stays 0.
    float FinalConstDamageBonus = 0;
    float FinalPercentDamageBonus = 0;
    float FinalConstCriticalRateBonus = 0;
    float FinalConstCriticalDamageBonus = 0;
    float FinalPercentCriticalDamageBonus = 0;
    float FinalConstRangeBonus = 0;
    float FinalConstCooldownBonus = 0;
    float FinalPercentCooldownBonus = 0;

    // Carried for blessing effects; no attack operation reads them.
    float tickIntervalOverride = -1;
    IDamageable* initialTarget = nullptr;
    int maxTicksOverride = -1;
    std::optional<engine::Vec3> launchDirectionOverride;

    std::vector<AttackModifier> attackModifiers;
    // Used up by the next hit of the attack (DestroyWall, OnetimeCritical).
    std::vector<AttackModifier> oneTimeActionModifiers;

    // Nothing in the game starts or ends an action of an instance.
    bool IsActive = false;
    double ActiveTime = 0;

    // Appends (duplicates count twice) and re-sums.
    void AddModifier(AttackModifier enhancement);
    // Removes every permanent modifier of the source; re-sums when one went.
    void RemoveModifierBySource(const void* source);
    void AddOneTimeModifier(AttackModifier enhancement);
    // Removes the first equal one-time modifier.
    void RemoveOneTimeModifier(const AttackModifier& modifier);
    void CalculateFinalBonuses();
    void StartAction();
    void EndAction();

    // The seconds between two uses: (cooldown - cooldown bonus) x (1 - percent bonus).
    float CooldownSeconds() const;
    // Whether `now` (game seconds) is at least one cooldown after the last use. A bonus
    // larger than the cooldown leaves the attack always ready.
    bool IsReady(double now) const;
};
