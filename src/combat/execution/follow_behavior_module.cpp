/*
 * Steps an attack object toward its target, then asks for one hit and ends it when its time is up.
 */
#include "combat/execution/follow_behavior_module.h"

#include "combat/attacks/record_fields.h"
#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void FollowBehaviorModule::Execute(ModuleExecutor& module) const {
    engine::Transform* target = module.Context.TargetTransform();
    if (!target) {
        module.GenerateOnEndEffect();
        return;
    }
    engine::Transform& own = module.transform();
    const engine::Vec3 goal = target->position() + offset;
    const engine::Vec3 toGoal = goal - own.position();
    const float step = speed * engine::Time::deltaTime();
    // A goal within one step is taken exactly: at speed 3 and a 0.1 s frame the step is 0.3, so a
    // gap of 0.2 is closed, not overshot.
    if (toGoal.Magnitude() <= step)
        own.SetPosition(goal);
    else if (step > 0)
        own.SetPosition(own.position() + toGoal.Normalized() * step);
    if (!AddLifetime(module)) return;
    // Struck from the position after this frame's move, with the direction the executor already
    // had: nothing here updates it.
    module.RequestColliderGeneration(own.position());
    module.GenerateOnEndEffect();
}

void FollowBehaviorModule::ReadFields(RecordReader& reader) {
    reader.Read("speed", speed);
    ReadVec3(reader, "offset", offset);
}
