#pragma once

#include <optional>
#include <vector>

#include "combat/attacks/attack_enums.h"
#include "combat/attacks/attack_modifier.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/physics/trigger_listener2d.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace engine
class AttackData;
class IAttacker;
class IDamageable;

// A hit trigger: while active it hands every hittable thing of another side that it touches
// to its attack source, each at most once in its whole life. An Instant trigger lives 0.1 s,
// a Sanctuary one colliderDuration; then its object is destroyed. Its own side is skipped,
// Neutral included: a Neutral attacker does not hit Neutral targets here.
//
// The object carries (or is given when it wakes) a box and a circle trigger collider, both
// off until Initialize turns on the one its shape uses.
class AttackCollider : public engine::Component, public engine::TriggerListener2D {
  public:
    static constexpr float kInstantLifetime = 0.1f;
    // The camera shake of each hit of a player's attack.
    static constexpr float kPlayerHitShakeSeconds = 0.1f;
    static constexpr float kPlayerHitShakeMagnitude = 0.1f;

    const AttackData* attackData = nullptr;
    // Unit direction of the hits.
    engine::Vec3 incomingDirection;
    engine::Vec3 spawnPosition;

    // The attack source while its component lives; null otherwise.
    IAttacker* attacker() const;
    engine::BoxCollider2D* boxCollider() const { return box_.get(); }
    engine::CircleCollider2D* circleCollider() const { return circle_.get(); }
    // Targets hit so far; compared by identity while they live.
    bool HasHit(const IDamageable& target) const;
    size_t hitCount() const { return hitTargets_.size(); }

    // Stores the source, the attack and the launch's extra bonus (may be null), clears the
    // hits, starts the delayed destroy and sets the shape. A near-zero direction becomes
    // (1, 0, 0).
    void Initialize(IAttacker& attacker, const AttackData& attack, engine::Vec3 direction,
                    engine::Vec3 spawn, const AttackModifier* dynamicModifier = nullptr);
    // Box: colliderRange square; Circle: radius colliderRange / 2; Custom: a box of
    // customShapeSize. Any other shape leaves both colliders off, so the trigger never hits.
    void SetShape(ColliderShapeType shape, const AttackData& attack);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    struct HitTarget {
        IDamageable* target;
        // Set for a component target, so a new object at a freed one's address is not
        // mistaken for it.
        engine::Ref<engine::Component> life;
        bool hasLife;
    };

    engine::Routine DestroyAfter(float seconds);

    IAttacker* attacker_ = nullptr;
    std::optional<AttackModifier> dynamicModifier_;
    engine::Ref<engine::Component> attackerLife_;
    engine::Ref<engine::BoxCollider2D> box_;
    engine::Ref<engine::CircleCollider2D> circle_;
    std::vector<HitTarget> hitTargets_;
    engine::RoutineHandle destroyRoutine_;
};
