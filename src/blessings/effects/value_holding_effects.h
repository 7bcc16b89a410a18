#pragma once

#include "blessings/effects/active_buff_effect.h"

// Keeps nothing, listens to nothing: its attack data is used elsewhere.
class ActiveBuckShotEffect : public BlessEffect {
  public:
    ActiveBuckShotEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance)
        : BlessEffect(player, conditions, std::move(instance)) {}
};

// Holds its values; nothing in the effect reads them yet.
class ActiveSlimeNeutralizerEffect : public BlessEffect {
  public:
    ActiveSlimeNeutralizerEffect(Player& player, const ConditionList& conditions,
                                 std::shared_ptr<BlessInstance> instance)
        : BlessEffect(player, conditions, std::move(instance)) {}
    void RecalculateStats();

  private:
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
