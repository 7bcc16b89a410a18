#pragma once

#include <functional>

class AttackData;
class Character;
class GridEntity;

// What a character asks of the attack system on its object (found with GetComponent): the
// gate of its attack action and the hit at the clip's attack frame. The attack system
// implements it; a character without one cannot attack.
class ICharacterAttacks {
  public:
    virtual ~ICharacterAttacks() = default;

    // Takes the owner's stat readers; registers the attacks set on the component.
    virtual void Initialize(std::function<float()> getAttackDamage,
                            std::function<float()> getCriticalRate,
                            std::function<float()> getCriticalDamage, Character& owner) = 0;
    // Accepts a registered action attack whose cooldown has run out: it becomes the pending
    // action attack and its cooldown starts now. False otherwise.
    virtual bool RequestActionBasedAttack(const AttackData& data) = 0;
    // Told when the attack action begins.
    virtual void PerformAttack(const AttackData& data) = 0;
    // The accepted action attack waiting for its attack frame; null when none waits.
    virtual const AttackData* currentActionAttack() const = 0;
    virtual void ClearCurrentActionAttack() = 0;
    // Produces the attack from `originalGridEntity` (the owner for its own attacks), finding
    // its targets itself.
    virtual void GenerateAttack(const AttackData& data, GridEntity* originalGridEntity) = 0;
};
