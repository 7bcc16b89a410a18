#pragma once

#include <map>
#include <memory>

#include "blessings/effects/active_buff_effect.h"
#include "engine/core/routine.h"
#include "world/damage/damage_info.h"

class AttackData;
class IDamageable;
class ModuleExecutor;
struct Room;

// Turns a shield gain, by its Chance value, into as much maximum health (a raise of the run,
// kept as the heart's is) and healing: the shield is not gained.
class ActiveBloodPackEffect : public BlessEffect {
  public:
    ActiveBloodPackEffect(Player& player, const ConditionList& conditions,
                          std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    // The shield the gain leaves: `shieldAmount` after a failed roll, 0 after a success.
    int HandleShieldRestoring(int shieldAmount);

  private:
    float currentChance_ = 0;
};

// One cheated death while the copy's counter is 1 or more: the fatal hit leaves 1 health and
// the shield, and the counter becomes 0 for good.
class ActiveShamanCharmEffect : public BlessEffect {
  public:
    ActiveShamanCharmEffect(Player& player, const ConditionList& conditions,
                            std::shared_ptr<BlessInstance> instance, const AttackData* attackData);
    bool PreventDeath(DamageInfo damageInfo);
    bool hasCharge() const { return hasCharge_; }
    const AttackData* attackData() const { return attackData_; }

  private:
    const AttackData* attackData_ = nullptr;  // held only
    bool hasCharge_ = true;
};

// Heals 1 every Scale value of kills by any attack of the player; the counter is the kill
// count.
class ActiveVampiricFangsEffect : public BlessEffect {
  public:
    static constexpr int kHeal = 1;

    ActiveVampiricFangsEffect(Player& player, const ConditionList& conditions,
                              std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void OnPlayerHitTarget(IDamageable& target, DamageInfo damageInfo);
    void HandleKill();
    void OnGradeUpgraded() { RecalculateStats(); }
    int killCount() const { return killCount_; }

  private:
    int killThreshold_ = 0;
    int killCount_ = 0;
};

// Sets an enemy hit by the normal attack on fire by its Chance value: the buff's condition,
// at the copy's grade for Time.
class ActiveIgnitionEffect : public BlessEffect {
  public:
    ActiveIgnitionEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance,
                         std::shared_ptr<const ConditionData> data);
    void RecalculateStats();
    void OnPlayerNormalAttackHit(IDamageable& target, DamageInfo damageInfo);
    void OnIgnitionExpired(ModuleExecutor* executor);

  private:
    void OnCleanUp() override;

    std::shared_ptr<const ConditionData> conditionData_;
    float currentChance_ = 0;
    ModifierSource attackBuffOwner_;
    std::map<IDamageable*, ModuleExecutor*> activeIgnitions_;
};

// When its own player cleanses a cursed slot, the copy's tags become Oblivion alone and the
// board is applied again.
class ActiveJokerEffect : public BlessEffect {
  public:
    ActiveJokerEffect(Player& player, const ConditionList& conditions,
                      std::shared_ptr<BlessInstance> instance);
    void OnCurseCleansed(Player& cleansingPlayer, int slotIndex);
    void TransformToOblivion();

  private:
    void OnCleanUp() override;

    engine::Subscription cleansed_;
};

// Five seconds after each room entry, a star on a free walkable cell of that room (while the
// player is still in it) that grants invincibility for its Time value.
class ActiveStarDustEffect : public BlessEffect {
  public:
    static constexpr float SPAWN_DELAY = 5;

    ActiveStarDustEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance, int starDustItemID);
    void RecalculateStats();
    void OnFloorCleared(const Room* room);
    float currentDuration() const { return currentDuration_; }

  private:
    // Takes its inputs by value: it outlives the effect when a rebuild cleans it up first.
    static engine::Routine SpawnStar_Coroutine(const Room* room, int itemID, float duration);

    float currentDuration_ = 0;
    int starDustItemID_ = 0;
    engine::RoutineHandle spawnCoroutine_;
};
