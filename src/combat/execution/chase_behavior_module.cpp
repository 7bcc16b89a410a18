/*
 * Aims an attack object at its target anew each frame, then moves and ages it.
 */
#include "combat/execution/chase_behavior_module.h"

#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/transform.h"

void ChaseBehaviorModule::Execute(ModuleExecutor& module) const {
    if (engine::Transform* target = module.Context.TargetTransform()) {
        // Normalized() answers zero within 0.00001, so the chaser rests on its target.
        module.direction = (target->position() - module.transform().position()).Normalized();
        MoveStraight(module, speed);
        if (rotateToTirection) FaceDirection(module);
    } else {
        // The direction does not change on this path, so a facing set earlier still fits.
        MoveStraight(module, speed);
    }
    // Ageing follows the move, so whatever it sets off sees this frame's new position.
    Age(module);
}

void ChaseBehaviorModule::ReadFields(RecordReader& reader) {
    reader.Read("speed", speed);
    reader.Read("turnSpeed", turnSpeed);
    reader.Read("rotateToTirection", rotateToTirection);
}
