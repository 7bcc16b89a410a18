#pragma once

#include <memory>

#include "blessings/effects/active_buff_effect.h"
#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_recipe.h"
#include "core/data/bless_effect_type.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

// A heart from the Bless effect pools that moves as its recipe's behaviour drives it and
// gives the player its Power value (Percent of Attack) while the player stands in it; its
// Scale value is the heart's size. The heart runs on a copy of the buff's attack that the
// effect owns, so the shared attack asset never changes.
class ActiveBoundHeartEffect : public BlessEffect {
  public:
    static constexpr int kHeartEffectID = static_cast<int>(BlessEffectType::BoundHeart);

    ActiveBoundHeartEffect(Player& player, const ConditionList& conditions,
                           std::shared_ptr<BlessInstance> instance, AttackRecipe recipe,
                           const AttackData* attackData);
    void RecalculateStats();
    void Instantiate();
    void OnGradeUpgraded();

    // Null while no heart came from the pools or once it went back.
    engine::GameObject* spawnedHeart() const { return spawnedHeart_.get(); }
    const AttackData& heartAttackData() const { return heartAttackData_; }

  private:
    void OnCleanUp() override;

    float currentDamage_ = 0;
    float currentRange_ = 0;
    float currentTime_ = 0;
    float currentChance_ = 0;
    engine::Ref<engine::GameObject> spawnedHeart_;
    AttackRecipe heartRecipe_;
    // The effect's own copy of the buff's attack, with the recipe's behaviour put in.
    AttackData heartAttackData_;
};
