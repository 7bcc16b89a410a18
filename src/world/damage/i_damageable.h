/*
 * Sets the contract between whatever deals a hit and whatever takes it. The queries are const, and
 * TakeDamage receives its own copy of the hit, so filling in the results changes only that copy.
 */
#pragma once

#include "world/damage/damage_info.h"
#include "world/damage/faction.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Everything that can be hit: characters' health and breakable features.
class IDamageable {
  public:
    virtual ~IDamageable() = default;
    virtual bool IsHittable() const = 0;
    virtual bool IsImmortal() const = 0;
    virtual float CurrentDurability() const = 0;
    virtual float MaxDurability() const = 0;
    virtual engine::Transform& transform() const = 0;
    virtual engine::GameObject& gameObject() const = 0;
    virtual Faction GetFaction() const = 0;
    virtual void TakeDamage(DamageInfo info) = 0;
};
