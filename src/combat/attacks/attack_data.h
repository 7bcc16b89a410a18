#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/attacks/attack_enums.h"
#include "engine/math/vec.h"

namespace engine {
class AnimatorController;
class ObjectTemplate;
}  // namespace engine
class BaseBehaviorModule;
class BaseEffectModule;
class BaseTargetingModule;

// The clip an attack plays, seen through its timing: the animator state's name and its
// length in seconds at speed 1.
struct AttackClip {
    std::string name;
    float length = 0;
};

// What an attack looks like: pooled effect templates, the attack object's animator
// controller and whether the attack object shows its shadow.
struct VisualData {
    // Shown where a delayed hit trigger waits.
    const engine::ObjectTemplate* preparingEffectPrefab = nullptr;
    // Shown where a hit trigger becomes active.
    const engine::ObjectTemplate* attackEffectPrefab = nullptr;
    std::shared_ptr<const engine::AnimatorController> animatorController;
    bool useShadow = false;
};

// The shape and timing of the attack's hit triggers.
struct ColliderData {
    ColliderShapeType colliderShape = ColliderShapeType::Box;
    // A Box's side, a Circle's diameter.
    float colliderRange = 0;
    // A Custom box's size.
    engine::Int2 customShapeSize;
    AttackColliderType colliderType = AttackColliderType::Instant;
    // A Sanctuary zone's life in seconds.
    float colliderDuration = 0;
    // With a delay above 0 the trigger waits behind the preparing effect first.
    bool isColliderHasDelay = false;
    float colliderDelayTime = 0;
};

// A cell pattern the enemy AI tests for targets; the AI reads it.
struct RangeModule {
    RangeType type = RangeType::DirectionalSquare;
    engine::Int2 offset;
    int length = 0;
    engine::Int2 size;
};

// One entry of an attack's start, hit or end effects.
struct EffectInfo {
    std::shared_ptr<const BaseEffectModule> effectData;
    EffectTriggerType triggerType = EffectTriggerType::OnCast;
    // Percent, 0..100: the entry runs when the rate is above a roll in 0..100. End effects
    // run without a roll.
    float effectRate = 0;
    // Handed to the effect for its own target search; may be empty.
    std::shared_ptr<const BaseTargetingModule> targetingData;
};

// One attack asset, shared read-only by every character that uses it and compared by
// identity: registries key their instances by the asset's address, so an asset must outlive
// the characters that registered it (content assets live as long as their database).
class AttackData {
  public:
    std::string name;
    // With animClip set, the attack action lasts the clip's length instead of the
    // character's AttackSpeed stat.
    bool useAnimation = false;
    // The animator bool held true while the attack action runs.
    std::string animName;
    std::optional<AttackClip> animClip;

    float cooldown = 0;
    float manaCost = 0;  // nothing reads it
    // Multiplier of the owner's Attack stat.
    float damageRate = 0;
    std::vector<RangeModule> attackRanges;
    AIMovementType movementType = AIMovementType::None;
    VisualData visualData;
    ColliderData colliderData;
    // Finds the attack's targets; required for an attack generated without a ready result.
    std::shared_ptr<const BaseTargetingModule> targetingModule;
    // Empty: the attack hits at once. Set: a moving attack object carries it.
    std::shared_ptr<const BaseBehaviorModule> behaviorModule;
    float behaviorDuration = 0;  // seconds the moving attack object lives
    float behaviorSpeed = 0;
    std::vector<EffectInfo> onStartEffects;
    std::vector<EffectInfo> onHitEffects;
    std::vector<EffectInfo> onEndEffects;
};
