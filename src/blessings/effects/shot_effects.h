#pragma once

#include <vector>

#include "blessings/effects/active_buff_effect.h"

class AttackData;
class Character;
class Grid;
struct Room;

// The attacks a shot effect picks from by the copy's Scale grade (index = grade; an entry may
// be empty).
using AttackList = std::vector<const AttackData*>;

// After each step or dash of the player, by its Chance value: the attack of its Scale grade
// from the player, its hits raised by the Power value (percent).
class ActiveNovaEffect : public BlessEffect {
  public:
    ActiveNovaEffect(Player& player, const ConditionList& conditions,
                     std::shared_ptr<BlessInstance> instance, AttackList attackDataList);
    void RecalculateStats();
    void OnPlayerMove(Character& character, Grid* grid);
    void TriggerShockwave();

  private:
    void OnCleanUp() override;

    AttackList attackDataByGrade_;
    float currentDamage_ = 0;
    float currentChance_ = 0;
};

// The nova's pattern with the ice nova's attacks and sound.
class ActiveBlueNovaEffect : public BlessEffect {
  public:
    ActiveBlueNovaEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance, AttackList attackDataByGrade);
    void RecalculateStats();
    void OnPlayerMove(Character& character, Grid* grid);
    void TriggerShockwave();

  private:
    AttackList attackDataByGrade_;
    float currentDamage_ = 0;
    float currentChance_ = 0;
};

// The nova's pattern: mushrooms that the attacks of its grades plant.
class ActiveExplosiveMushroomEffect : public BlessEffect {
  public:
    ActiveExplosiveMushroomEffect(Player& player, const ConditionList& conditions,
                                  std::shared_ptr<BlessInstance> instance,
                                  AttackList attackDataList);
    void RecalculateStats();
    void OnPlayerMove(Character& character, Grid* grid);

  private:
    AttackList attackDataByGrade_;
    float currentDamage_ = 0;
    float currentChance_ = 0;
};

// The nova's pattern, after the player's skill instead of a step.
class ActiveJavelinEffect : public BlessEffect {
  public:
    ActiveJavelinEffect(Player& player, const ConditionList& conditions,
                        std::shared_ptr<BlessInstance> instance, AttackList attackDataList);
    void RecalculateStats();
    void OnPlayerSkillAttack();

  private:
    AttackList attackDataByGrade_;
    float currentDamage_ = 0;
    float currentChance_ = 0;
};

// One bolt every Time value in seconds while charges remain; every room entry refills the
// charges to ten. The charges are the counter, so they outlive rebuilds and saves; the wait
// starts afresh with each new effect.
class ActiveThunderboltEffect : public BlessEffect, public IUpdatableBuff {
  public:
    static constexpr int MAX_CHARGES_PER_FLOOR = 10;

    ActiveThunderboltEffect(Player& player, const ConditionList& conditions,
                            std::shared_ptr<BlessInstance> instance, AttackList attackDataList);
    void RecalculateStats();
    void Update(float deltaTime) override;
    void StrikeThunderbolts();
    void OnFloorCleared(const Room* room);

    int chargesLeft() const { return chargesLeft_; }

  private:
    AttackList attackDataByGrade_;
    float currentDamage_ = 0;
    float currentTime_ = 0;
    float timer_ = 0;
    int chargesLeft_ = 0;
};
