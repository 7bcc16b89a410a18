#pragma once

#include "blessings/effects/active_buff_effect.h"

class AttackData;

// Keeps nothing, listens to nothing: its attack data is used elsewhere.
class ActiveBuckShotEffect : public BlessEffect {
  public:
    ActiveBuckShotEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance, const AttackData&)
        : BlessEffect(player, conditions, std::move(instance)) {}
};

// Holds its values and its attack; nothing in the effect reads them. RecalculateStats, which
// nothing calls, would lend the Power value to the attack while the player has it
// registered.
class ActiveSlimeNeutralizerEffect : public BlessEffect {
  public:
    ActiveSlimeNeutralizerEffect(Player& player, const ConditionList& conditions,
                                 std::shared_ptr<BlessInstance> instance,
                                 const AttackData& attackData)
        : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {}
    void RecalculateStats();

  private:
    const AttackData& attackData_;
    float currentDamage_ = 0, currentTime_ = 0, currentChance_ = 0, currentRange_ = 0;
};

// Reads its four values at creation and at every grade upgrade, and uses none of them.
class ActiveTumbsUpEffect : public BlessEffect {
  public:
    ActiveTumbsUpEffect(Player& player, const ConditionList& conditions,
                        std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();

  private:
    float currentDamage_ = 0, currentTime_ = 0, currentChance_ = 0, currentRange_ = 0;
};
