#pragma once

#include <functional>

#include "engine/math/vec.h"
#include "world/damage/damage_info.h"
#include "world/damage/faction.h"

namespace engine {
class GameObject;
}
class AttackData;
class AttackInstance;
class GridEntity;
class IDamageable;
struct AttackModifier;
struct TargetingResult;

// The attack source that a hit's attacker object carries; its side decides whether the
// target takes the hit. The attack system implements all of it. Only the side is required:
// the other operations do nothing by default, so a bare side marker (a trap's hazard, a test
// stand-in) can be an attacker too.
class IAttacker {
  public:
    virtual ~IAttacker() = default;

    // The object carrying the source; null for a bare side marker.
    virtual engine::GameObject* AttackerObject() const { return nullptr; }
    virtual Faction GetFaction() const = 0;
    // Takes the owner's Attack, CriticalRate (percent) and CriticalDamage (multiplier)
    // readers and the character the attacks belong to.
    virtual void Initialize(std::function<float()> getAttackDamage,
                            std::function<float()> getCriticalRate,
                            std::function<float()> getCriticalDamage, GridEntity& character) {
        (void)getAttackDamage;
        (void)getCriticalRate;
        (void)getCriticalDamage;
        (void)character;
    }
    // Produces the attack from `originalGridEntity`; `dynamicModifier` (may be null) adds its
    // bonus to this launch's hits only, `targetingResult` (may be null) skips the attack's own
    // targeting.
    virtual void GenerateAttack(const AttackData& attackData, GridEntity* originalGridEntity,
                                const AttackModifier* dynamicModifier,
                                const TargetingResult* targetingResult) {
        (void)attackData;
        (void)originalGridEntity;
        (void)dynamicModifier;
        (void)targetingResult;
    }
    // Told when an attack action begins.
    virtual void PerformAttack(const AttackData& attackData) { (void)attackData; }
    // Places one hit trigger of the attack; its hits carry `dynamicModifier` (may be null).
    virtual void GenerateAttackTrigger(const AttackData& attackData, engine::Vec3 targetPosition,
                                       engine::Vec3 incomingDirection,
                                       const AttackModifier* dynamicModifier = nullptr) {
        (void)attackData;
        (void)targetPosition;
        (void)incomingDirection;
        (void)dynamicModifier;
    }
    // Handles one hit of the attack on `target`, with the launch's extra bonus when given.
    virtual void OnTargetHit(IDamageable& target, const AttackData& attackData,
                             engine::Vec3 incomingDirection, engine::Vec3 hitPoint,
                             const AttackModifier* dynamicModifier = nullptr) {
        (void)target;
        (void)attackData;
        (void)incomingDirection;
        (void)hitPoint;
        (void)dynamicModifier;
    }
    virtual DamageInfo CreateDamageInfo(IDamageable& target, const AttackInstance& attackInstance,
                                        const AttackModifier* dynamicModifier = nullptr) {
        (void)target;
        (void)attackInstance;
        (void)dynamicModifier;
        return {};
    }
};
