#pragma once

#include "engine/math/vec.h"

class RecordReader;

// The base stats and clip lengths of one kind of character, shared read-only by every
// character of that kind.
class CharacterData {
  public:
    int maxHp = 0;
    int startShield = 0;  // shield points given at initialization
    int energy = 0;
    float defenceRate = 0;
    int attackDamage = 0;
    int attackDistance = 0;     // reach in cells; nothing reads it yet
    float moveSpeed = 0;        // seconds per step, also the tween length of a step
    float attackSpeed = 0;      // seconds per attack; 0 means "as moveSpeed"
    float skillDamageRate = 0;  // nothing reads it yet
    int criticalRate = 0;       // percent
    float criticalDamageRate = 0;
    engine::Int2 gridSize{1, 1};  // footprint in cells
    float moveClipLength = 0.4f;
    float attackClipLength = 0.5f;
    float skillClipLength = 0.4f;

    int MaxHp() const { return maxHp; }
    int StartShield() const { return startShield; }
    int Energy() const { return energy; }
    float DefenceRate() const { return defenceRate; }
    int AttackDamage() const { return attackDamage; }
    int AttackDistance() const { return attackDistance; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackSpeed() const { return attackSpeed > 0 ? attackSpeed : moveSpeed; }
    float SkillDamageRate() const { return skillDamageRate; }
    int CriticalRate() const { return criticalRate; }
    float CriticalDamageRate() const { return criticalDamageRate; }
    float MoveClipLength() const { return moveClipLength; }
    float AttackClipLength() const { return attackClipLength; }
    float SkillClipLength() const { return skillClipLength; }
    engine::Int2 GridSize() const { return gridSize; }

    // Reads every field of one content record; a bad value is reported and keeps the
    // default.
    void ReadFields(RecordReader& reader);
};
