#pragma once

class AttackData;

// What the attack system asks of the character that owns it, beyond its grid entity
// (position, facing, cell) and its scene object. The character implements it; an owner that
// does not counts as a living non-player.
class IAttackOwner {
  public:
    virtual ~IAttackOwner() = default;

    // True for the player character: its hits shake the camera, and hits of its normal
    // attack are flagged and raise the normal-attack delegate.
    virtual bool IsPlayer() const { return false; }
    // The player's normal attack; null for every other character.
    virtual const AttackData* PlayerNormalAttack() const { return nullptr; }
    // A dead owner's time attacks stop firing.
    virtual bool IsAttackOwnerDead() const = 0;
};
