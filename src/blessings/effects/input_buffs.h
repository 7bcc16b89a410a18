#pragma once

#include <memory>

#include "blessings/bless/bless_buff.h"
#include "blessings/bless/buff_attack_ref.h"

class ConditionData;

// The buffs that hand their live effect an input of their own, read from their buff record.

// "attackData": the charm's attack, which its effect only holds.
class ShamanCharmBuff : public BlessBuff {
  public:
    BuffAttackRef attackData;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) override;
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

// "followBehaviorRecipe" (an attack recipe: the heart's movement) and "attackData" (the
// attack the heart runs).
class BoundHeartBuff : public BlessBuff {
  public:
    BuffRecipeRef followBehaviorRecipe;
    BuffAttackRef attackData;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) override;
};
