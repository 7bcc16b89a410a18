#pragma once

#include <memory>

#include "blessings/bless/bless_buff.h"
#include "blessings/bless/buff_recipe_ref.h"

class ConditionData;

// The buffs that hand their live effect an input of their own, read from their buff record.

// Hands its effect the charm's attack ("attackData", read by its kind), which the effect only
// holds.
class ShamanCharmBuff : public BlessBuff {
  public:
    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
};

// "conditionData": the condition put on the enemies it sets on fire, written inline as a
// condition of combat/conditions.json.
class IgnitionBuff : public BlessBuff {
  public:
    std::shared_ptr<const ConditionData> conditionData;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) override;
};

// Drops the star-dust item ("starDustItemID", 3007 when absent).
class StarDustBuff : public BlessBuff {
  public:
    static constexpr int kStarDustItemID = 3007;
    int starDustItemID = kStarDustItemID;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) override;
};

// "followBehaviorRecipe" (an attack recipe: the heart's movement); its kind reads
// "attackData", the attack the heart runs.
class BoundHeartBuff : public BlessBuff {
  public:
    BuffRecipeRef followBehaviorRecipe;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) override;
};
