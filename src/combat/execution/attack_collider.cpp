/*
 * Turns physics contacts into hits for an attack source. Awake readies the two colliders,
 * Initialize binds the source and attack, starts the lifetime and enables one collider through
 * SetShape, and from then on OnTriggerEnter2D filters each contact and reports it to the source.
 * Awake has to run before Initialize, because SetShape works on the colliders stored there.
 */
#include "combat/execution/attack_collider.h"

#include <algorithm>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_owner.h"
#include "combat/health/i_attacker.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "world/damage/i_damageable.h"

void AttackCollider::Awake() {
    engine::BoxCollider2D* box = GetComponent<engine::BoxCollider2D>();
    if (!box) box = &gameObject().AddComponent<engine::BoxCollider2D>();
    engine::CircleCollider2D* circle = GetComponent<engine::CircleCollider2D>();
    if (!circle) circle = &gameObject().AddComponent<engine::CircleCollider2D>();
    box_ = box;
    circle_ = circle;
    for (engine::Collider2D* collider :
         {static_cast<engine::Collider2D*>(box), static_cast<engine::Collider2D*>(circle)}) {
        // Were a collider on this early, a contact before Initialize would find no source and be
        // dropped without a hit.
        collider->isTrigger = true;
        collider->SetEnabled(false);
    }
}

// attacker_ is a plain pointer and says nothing about whether its object still exists, so the Ref
// taken from the same source decides whether it may be handed out.
IAttacker* AttackCollider::attacker() const {
    return attackerLife_ ? attacker_ : nullptr;
}

// An entry whose component has gone no longer counts, so a new target at the same address can
// still be hit. A target that is not a component is matched by address alone.
bool AttackCollider::HasHit(const IDamageable& target) const {
    return std::any_of(hitTargets_.begin(), hitTargets_.end(), [&target](const HitTarget& hit) {
        return hit.target == &target && (!hit.hasLife || hit.life);
    });
}

void AttackCollider::Initialize(IAttacker& source, const AttackData& attack, engine::Vec3 direction,
                                engine::Vec3 spawn, const AttackModifier* dynamicModifier) {
    attacker_ = &source;
    // The bonus is copied, so the caller's pointer need only be valid during this call; the reset
    // drops one left by an earlier Initialize.
    dynamicModifier_.reset();
    if (dynamicModifier) dynamicModifier_ = *dynamicModifier;
    attackerLife_ = dynamic_cast<engine::Component*>(&source);
    // Kept by address, so the attack data must outlive the trigger.
    attackData = &attack;
    // The limit applies to the squared length, so it means a length of 0.01: (0.005, 0, 0) squares
    // to 0.000025 and becomes (1, 0, 0).
    incomingDirection =
        direction.SqrMagnitude() > 0.0001f ? direction.Normalized() : engine::Vec3(1, 0, 0);
    spawnPosition = spawn;
    hitTargets_.clear();

    // A second Initialize starts a new life; without this the earlier timer would still destroy
    // the object at its old time.
    StopRoutine(destroyRoutine_);
    const ColliderData& collider = attack.colliderData;
    float life = collider.colliderType == AttackColliderType::Sanctuary ? collider.colliderDuration
                                                                        : kInstantLifetime;
    destroyRoutine_ = StartRoutine(DestroyAfter(life));
    // Comes last, so the source, the attack and the emptied hit list are in place before a
    // collider goes on.
    SetShape(collider.colliderShape, attack);
}

void AttackCollider::SetShape(ColliderShapeType shape, const AttackData& attack) {
    engine::BoxCollider2D* box = box_.get();
    engine::CircleCollider2D* circle = circle_.get();
    // Both go off first, so a shape set earlier does not stay active beside the new one.
    if (box) box->SetEnabled(false);
    if (circle) circle->SetEnabled(false);
    const ColliderData& data = attack.colliderData;
    switch (shape) {
        case ColliderShapeType::Box:
            if (!box) return;
            box->size = {data.colliderRange, data.colliderRange};
            box->offset = {};
            box->SetEnabled(true);
            break;
        case ColliderShapeType::Circle:
            if (!circle) return;
            // colliderRange is the full width: a range of 3 gives a radius of 1.5, as wide as the
            // box of side 3.
            circle->radius = data.colliderRange * 0.5f;
            circle->offset = {};
            circle->SetEnabled(true);
            break;
        case ColliderShapeType::Custom:
            if (!box) return;
            box->size = data.customShapeSize.ToVec2();
            box->offset = {};
            box->SetEnabled(true);
            break;
        default:
            break;
    }
}

engine::Routine AttackCollider::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::Destroy(&gameObject());
}

void AttackCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    IAttacker* source = attacker();
    if (!source || !attackData) return;
    IDamageable* damageable = other.gameObject().GetComponent<IDamageable>();
    if (!damageable || !damageable->IsHittable() || HasHit(*damageable)) return;
    if (damageable->GetFaction() == source->GetFaction()) return;

    // The reported point is the spot on the touched collider nearest the trigger's position, not
    // the target's own position.
    engine::Vec2 closest = other.ClosestPoint(engine::Vec2(transform().position()));
    engine::Vec3 hitPoint = closest.ToVec3();
    source->OnTargetHit(*damageable, *attackData, incomingDirection, hitPoint,
                        dynamicModifier_ ? &*dynamicModifier_ : nullptr);
    auto* life = dynamic_cast<engine::Component*>(damageable);
    hitTargets_.push_back({damageable, life, life != nullptr});

    // The source may have gone during the hit.
    IAttacker* stillThere = attacker();
    engine::GameObject* sourceObject = stillThere ? stillThere->AttackerObject() : nullptr;
    const IAttackOwner* owner = sourceObject ? sourceObject->GetComponent<IAttackOwner>() : nullptr;
    if (owner && owner->IsPlayer())
        if (ICameraShake* camera = Neighbour<ICameraShake>())
            camera->ShakeCamera(kPlayerHitShakeSeconds, kPlayerHitShakeMagnitude);
}
