#pragma once

#include <memory>
#include <vector>

#include "combat/attacks/attack_recipe.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/trigger_listener2d.h"

class AttackInstance;
class IAttacker;
class IDamageable;

// A damage zone of a built attack: it lasts `duration` seconds from Setup and keeps the set
// of hittable things of the other side standing in its trigger. It deals no damage itself;
// its tick only keeps time. Until Setup it waits (a template carrying it does not vanish on
// its first frame).
//
//   { "type": "AreaDamageController" }
class AreaDamageController : public engine::Component, public engine::TriggerListener2D {
  public:
    IAttacker* attacker = nullptr;
    std::shared_ptr<AttackInstance> attackInstance;
    AttackRecipe recipeInAttackInstance;
    float duration = 0;
    float tickInterval = 0;
    float currentDuration = 0;
    float currentTickTime = 0;

    void Setup(IAttacker* _attacker, const AttackRecipe& attackRecipe,
               std::shared_ptr<AttackInstance> _attackInstance, float _duration,
               float _tickInterval);

    // The things in the zone now; those destroyed meanwhile are left out.
    std::vector<IDamageable*> targetsInArea() const;
    bool Contains(const IDamageable& target) const;

  protected:
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    // The object is held beside the interface so a destroyed target is noticed.
    struct Target {
        engine::Ref<engine::GameObject> object;
        IDamageable* damageable = nullptr;
    };
    std::vector<Target> targets_;
    bool setUp_ = false;
};
