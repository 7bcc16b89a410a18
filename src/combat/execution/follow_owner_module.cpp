/*
 * Eases an attack object toward its target by a share of the remaining gap each frame, so it slows
 * as it comes near.
 */
#include "combat/execution/follow_owner_module.h"

#include <algorithm>

#include "combat/attacks/attack_system.h"
#include "combat/attacks/record_fields.h"
#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void FollowOwnerModule::Initialize(ModuleExecutor& module,
                                   const AttackExecutionContext& context) const {
    // With no owner, the target that the executor copied from the context stays.
    if (AttackSystem* owner = context.OwnerSystem.get()) module.targetObject = &owner->gameObject();
    const float attackSpeed = context.Attack ? context.Attack->behaviorSpeed : 0;
    module.speed = attackSpeed > 0 ? attackSpeed : speed;
}

void FollowOwnerModule::Execute(ModuleExecutor& module) const {
    engine::Transform* target = module.Context.TargetTransform();
    if (!target) return;
    engine::Transform& own = module.transform();
    // At speed 3 and a 0.1 s frame the share is 0.3, so a gap of 2 shrinks to 1.4. A 0.5 s frame
    // would give 1.5; the cap at 1 puts the object on its goal instead of past it.
    const float fraction = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    own.SetPosition(own.position() + (target->position() + offset - own.position()) * fraction);
}

void FollowOwnerModule::ReadFields(RecordReader& reader) {
    reader.Read("speed", speed);
    reader.Read("followDistance", followDistance);
    ReadVec3(reader, "offset", offset);
}
