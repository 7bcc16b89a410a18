/*
 * Supplies the steps that behaviour strategies share: ageing, straight movement and facing. They
 * change only the executor they are given, so one strategy can drive many attack objects at once.
 */
#include "combat/execution/base_behavior_module.h"

#include <cmath>

#include "combat/execution/module_executor.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

// Angles run counterclockwise with 0 pointing up.
float BaseBehaviorModule::ToAngle(Direction dir) {
    switch (dir) {
        case Direction::Down:
            return 180;
        case Direction::Left:
            return 90;
        case Direction::Right:
            return 270;
        case Direction::UpLeft:
            return 45;
        case Direction::UpRight:
            return 315;
        case Direction::DownLeft:
            return 135;
        case Direction::DownRight:
            return 225;
        default:
            return 0;
    }
}

bool BaseBehaviorModule::AddLifetime(ModuleExecutor& module) {
    module.lifetime += engine::Time::deltaTime();
    // The frame is added before the test, so a duration of 0 is over at the first call.
    return module.duration <= module.lifetime;
}

bool BaseBehaviorModule::Age(ModuleExecutor& module) {
    if (!AddLifetime(module)) return false;
    module.GenerateOnEndEffect();
    return true;
}

void BaseBehaviorModule::MoveStraight(ModuleExecutor& module, float speed) {
    engine::Transform& transform = module.transform();
    transform.SetPosition(transform.position() +
                          module.direction * (speed * engine::Time::deltaTime()));
}

void BaseBehaviorModule::FaceDirection(ModuleExecutor& module) {
    engine::Transform* visual = module.visualTransform();
    if (!visual) return;
    // The factor turns radians into degrees. Taking off 180 makes left the unrotated facing: (-1,
    // 0) gives 180 - 180 = 0, and (0, 1) gives 90 - 180 = -90.
    float degrees = std::atan2(module.direction.y, module.direction.x) * 57.29578f - 180.0f;
    visual->SetRotation(degrees);
}
