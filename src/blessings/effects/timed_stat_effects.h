#pragma once

#include <limits>

#include "blessings/effects/active_buff_effect.h"
#include "engine/core/routine.h"

struct Room;
class Grid;

// A standing attack penalty (-15 %) paid back by stacks (+9 % each, up to its Scale value)
// earned every 10 moves; a room entry resets both. The counter is steps + 10 x stacks.
class ActiveDecimalSystemEffect : public BlessEffect {
  public:
    static constexpr float kPenalty = -0.15f;
    static constexpr float kPerStack = 0.09f;
    static constexpr int kStepsPerStack = 10;

    ActiveDecimalSystemEffect(Player& player, const ConditionList& conditions,
                              std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void OnPlayerMoved(Character& character, Grid* grid);
    void OnFloorCleared(const Room* room);
    void OnGradeUpgraded();
    void UpdateStackingBuff();
    void LoadState(const std::shared_ptr<BlessInstance>& saveData);

    int currentSteps() const { return currentSteps_; }
    int currentStacks() const { return currentStacks_; }
    int maxStacks() const { return maxStacks_; }

  private:
    void OnCleanUp() override;
    void SplitSteps(int steps);

    ModifierSource attackDebuffOwner_;
    ModifierSource stackingAttackBuffOwner_;
    int currentSteps_ = 0;
    int currentStacks_ = 0;
    int maxStacks_ = 0;
};

// Attack stacks (+1 each) gained at a room entry with no damage taken since the last one, by
// its Chance value; any damage resets them. The counter is the stack count.
class ActiveGlassTomeEffect : public BlessEffect {
  public:
    ActiveGlassTomeEffect(Player& player, const ConditionList& conditions,
                          std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void OnFloorCleared(const Room* room);
    void OnPlayerDamaged();
    void LoadState(const std::shared_ptr<BlessInstance>& saveData);
    int bonusAttackStacks() const { return bonusAttackStacks_; }

  private:
    void OnCleanUp() override;

    ModifierSource attackBuffOwner_;
    int bonusAttackStacks_ = 0;
    bool wasDamagedThisFloor_ = false;
    float currentChance_ = 0;
};

// At every room entry, attack by its Power value (Percent), fading linearly to 0 over its
// Time value in seconds.
class ActiveBrokenHourglassEffect : public BlessEffect, public IUpdatableBuff {
  public:
    ActiveBrokenHourglassEffect(Player& player, const ConditionList& conditions,
                                std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void OnFloorCleared(const Room* room);
    void Update(float deltaTime) override;

  private:
    void OnCleanUp() override;

    float currentAttackBonus_ = 0;
    float currentDuration_ = 0;
    ModifierSource buffSource_;
    float buffElapsedTime_ = std::numeric_limits<float>::max();
};

// +10 attack for 5 s, started at creation and again every Time value in seconds.
class ActiveContinuousChargingEffect : public BlessEffect, public IUpdatableBuff {
  public:
    static constexpr float BUFF_VALUE = 10;
    static constexpr float BUFF_DURATION = 5;

    ActiveContinuousChargingEffect(Player& player, const ConditionList& conditions,
                                   std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void Update(float deltaTime) override;
    void ApplyBuff();
    void OnGradeUpgraded() { RecalculateStats(); }

  private:
    void OnCleanUp() override;
    engine::Routine ApplyAndRemoveBuff_Coroutine();

    float currentTime_ = 0;
    ModifierSource buffSource_;
    float timer_ = 0;
    engine::RoutineHandle buffCoroutine_;
};

// After a critical hit, by its Chance value: moves and attacks a third quicker (one modifier
// on both speed stats) for its Time value in seconds.
class ActiveLimitBreakEffect : public BlessEffect {
  public:
    static constexpr float SPEED_BUFF_VALUE = -0.33333f;

    ActiveLimitBreakEffect(Player& player, const ConditionList& conditions,
                           std::shared_ptr<BlessInstance> instance);
    void RecalculateStats();
    void OnPlayerCriticalHitTarget();
    void ApplyBuff();
    void OnGradeUpgraded() { RecalculateStats(); }

  private:
    void OnCleanUp() override;
    engine::Routine ApplyAndRemoveBuff_Coroutine();

    float currentDuration_ = 0;
    float currentChance_ = 0;
    ModifierSource buffSource_;
    engine::RoutineHandle buffCoroutine_;
};
