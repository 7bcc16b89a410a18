#pragma once

#include "combat/stats/character_data.h"

// What a character's stats start from: the character's own base values, read once when
// its stat system is initialized. A kind may compute one (an enemy scales its health).
class ICharacterBaseStats {
  public:
    virtual ~ICharacterBaseStats() = default;
    virtual float BaseMaxHp() const = 0;
    virtual float BaseEnergy() const = 0;
    virtual float BaseDefenceRate() const = 0;
    virtual float BaseAttackDamage() const = 0;
    virtual float BaseMoveSpeed() const = 0;
    virtual float BaseCriticalRate() const = 0;
    virtual float BaseCriticalDamage() const = 0;
    virtual float BaseAttackSpeed() const = 0;
};

// The base values as a character's data gives them.
class CharacterDataBaseStats : public ICharacterBaseStats {
  public:
    explicit CharacterDataBaseStats(const CharacterData& data) : data_(data) {}

    float BaseMaxHp() const override { return static_cast<float>(data_.MaxHp()); }
    float BaseEnergy() const override { return static_cast<float>(data_.Energy()); }
    float BaseDefenceRate() const override { return data_.DefenceRate(); }
    float BaseAttackDamage() const override { return static_cast<float>(data_.AttackDamage()); }
    float BaseMoveSpeed() const override { return data_.MoveSpeed(); }
    float BaseCriticalRate() const override { return static_cast<float>(data_.CriticalRate()); }
    float BaseCriticalDamage() const override { return data_.CriticalDamageRate(); }
    float BaseAttackSpeed() const override { return data_.AttackSpeed(); }

  private:
    const CharacterData& data_;
};
