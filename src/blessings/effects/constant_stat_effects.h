#pragma once

#include "blessings/effects/active_buff_effect.h"

namespace engine {
class Light2D;
}

// Attack by its Power value (Percent) and the player's light scaled by 1 + its Scale value.
class ActiveBlindersEffect : public BlessEffect {
  public:
    ActiveBlindersEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();

  private:
    void OnCleanUp() override;

    engine::Ref<AttributeSystem> attributeSystem_;
    engine::Ref<engine::Light2D> lightComponent_;
    float baseLightSize_ = 0;
    ModifierSource attackBuffOwner_;
};

// 2 shield at every creation, and block chance (DefenceRate, Const) by its Power value.
class ActiveSpoonEffect : public BlessEffect {
  public:
    ActiveSpoonEffect(Player& player, const ConditionList& conditions,
                      std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void ApplyBuff();
    void OnGradeUpgraded();

  private:
    void OnCleanUp() override;

    float currentDefenseBonus_ = 0;
    ModifierSource buffSource_;
};

// Attack (Const) of its Power value per shield point.
class ActiveHolyWaterEffect : public BlessEffect {
  public:
    ActiveHolyWaterEffect(Player& player, const ConditionList& conditions,
                          std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void ApplyBuff(int currentShield);
    void OnGradeUpgraded();

  private:
    void OnCleanUp() override;

    float bonusPerShield_ = 0;
    ModifierSource buffSource_;
};

// Attack (Percent) by its Power value while the shield is 0 and health 2 or less.
class ActiveTheLastLeafEffect : public BlessEffect {
  public:
    ActiveTheLastLeafEffect(Player& player, const ConditionList& conditions,
                            std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void CheckConditionAndApplyBuff();
    void OnGradeUpgraded();
    bool isBuffActive() const { return isBuffActive_; }

  private:
    void OnCleanUp() override;

    float currentDamageBonus_ = 0;
    ModifierSource buffSource_;
    bool isBuffActive_ = false;
};

// Critical rate (a Percent of 0.2) while the room holds at least its Scale value of enemies.
class ActiveHuntersInstinctEffect : public BlessEffect {
  public:
    static constexpr float CRIT_RATE_BONUS = 0.2f;

    ActiveHuntersInstinctEffect(Player& player, const ConditionList& conditions,
                                std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void CheckConditionAndApplyBuff(int aliveEnemies);
    void OnGradeUpgraded();
    bool isBuffActive() const { return isBuffActive_; }

  private:
    void OnCleanUp() override;

    int currentEnemyThreshold_ = 0;
    ModifierSource buffSource_;
    bool isBuffActive_ = false;
};
