#pragma once

#include <array>
#include <vector>

#include "blessings/effects/active_buff_effect.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "world/grid/grid_types.h"

class AttackData;
class AttackInstance;
class Character;
class Grid;
class IDamageable;
struct DamageInfo;

// After a normal hit, by its Chance value: a boomerang thrown a second later along the
// facing the player had at the hit. The attack stays registered as an event attack; the
// effect lends it the Power value (percent) while it lives. A waiting throw outlives a
// clean-up.
class ActiveBoomerangEffect : public BlessEffect {
  public:
    static constexpr float kThrowDelay = 1;

    ActiveBoomerangEffect(Player& player, const ConditionList& conditions,
                          std::shared_ptr<BlessInstance> instance, const AttackData& attackData);
    void RecalculateStats();
    void OnPlayerNormalAttackHit(IDamageable& target, const DamageInfo& damageInfo);
    // Waits the throw delay, then throws from the player along `launchDirection`. Holds no
    // reference to the effect.
    static engine::Routine LaunchBoomerang_Coroutine(engine::Ref<Player> player,
                                                     const AttackData* attackData,
                                                     engine::Vec3 launchDirection);

  private:
    void OnCleanUp() override;

    const AttackData& attackData_;
    float currentDamage_ = 0;
    float currentChance_ = 0;
};

// An event attack launched from the player's normal hits, registered while the effect lives
// and lent its Power value (percent).
class NormalHitAttackEffect : public BlessEffect {
  public:
    virtual void OnPlayerAttack(IDamageable& damageable, const DamageInfo& damageInfo) = 0;

  protected:
    NormalHitAttackEffect(Player& player, const ConditionList& conditions,
                          std::shared_ptr<BlessInstance> instance, const AttackData& attackData);
    void LendPowerValue();
    void OnCleanUp() override;

    const AttackData& attackData_;
    float currentDamage_ = 0;
};

// A hand axe at every normal hit as often as its cooldown allows, and its sound at every
// normal hit.
class ActiveHandAxeEffect : public NormalHitAttackEffect {
  public:
    ActiveHandAxeEffect(Player& player, const ConditionList& conditions,
                        std::shared_ptr<BlessInstance> instance, const AttackData& attackData);
    void RecalculateStats();
    void OnPlayerAttack(IDamageable& damageable, const DamageInfo& damageInfo) override;
};

// After a normal hit, by its Chance value: the phantom sword, within its cooldown.
class ActivePhantomSwordEffect : public NormalHitAttackEffect {
  public:
    ActivePhantomSwordEffect(Player& player, const ConditionList& conditions,
                             std::shared_ptr<BlessInstance> instance, const AttackData& attackData);
    void RecalculateStats();
    void OnPlayerAttack(IDamageable& damageable, const DamageInfo& damageInfo) override;

  private:
    float currentChance_ = 0;
};

// A time attack of the player while the effect lives, firing every Time value in seconds;
// each time it fires, its Scale value of beams cross the room near the player and hit the
// characters standing on their cells.
class ActiveLaserEffect : public BlessEffect {
  public:
    static constexpr int kLineLength = 50;
    static constexpr int kStartOffset = 25;
    static constexpr int kSearchRadius = 10;
    static constexpr int kSearchTries = 10;

    ActiveLaserEffect(Player& player, const ConditionList& conditions,
                      std::shared_ptr<BlessInstance> instance, const AttackData& attackData);
    void RecalculateStats();
    void HandleTimeBasedAttack(AttackInstance& instance);
    void LaserAttack(AttackInstance& instance);
    // The cells of each beam of one shot, in the order drawn.
    std::vector<std::vector<Grid*>> ComputeLines() const;

    const std::vector<std::vector<Grid*>>& lastLines() const { return lastLines_; }

  private:
    void OnCleanUp() override;
    void ShowBeam(const std::vector<Grid*>& line, Direction direction) const;

    const AttackData& attackData_;
    float currentDamage_ = 0;
    float currentTime_ = 0;
    float currentScale_ = 0;
    std::array<Direction, 4> allDirections{};
    std::vector<std::vector<Grid*>> lastLines_;
    std::vector<Direction> lastDirections_;
};

// When the player fires a projectile, by its Chance value: the same attack again from the
// player 0.15 s later. The duplicate does not raise another.
class ActiveDoubleSlingShotEffect : public BlessEffect {
  public:
    static constexpr float DUPLICATE_FIRE_DELAY = 0.15f;
    // Set while a duplicate fires, for every copy of the effect.
    static inline bool _isFiringDuplicate = false;

    ActiveDoubleSlingShotEffect(Player& player, const ConditionList& conditions,
                                std::shared_ptr<BlessInstance> instance,
                                const AttackData& attackData);
    void RecalculateStats();
    void HandleProjectileFired(Character& firingPlayer, AttackInstance& attackInstance,
                               engine::Vec3 position);
    // Waits the delay, then fires the attack from the player. Holds no reference to the
    // effect.
    static engine::Routine FireDuplicate_Coroutine(engine::Ref<Player> player,
                                                   const AttackData* attackData);

  private:
    const AttackData& attackData_;
    float currentChance_ = 0;
};
