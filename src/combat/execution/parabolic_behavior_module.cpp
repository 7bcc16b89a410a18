#include "combat/execution/parabolic_behavior_module.h"

#include <algorithm>
#include <cmath>

#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/transform.h"

void ParabolicBehaviorModule::Execute(ModuleExecutor& module) const {
    // A duration of 0 or less has nothing to fly through: it lands on its first frame
    // (lifetime / 0 would be no number at all).
    const float t =
        module.duration > 0 ? std::clamp(module.lifetime / module.duration, 0.0f, 1.0f) : 1.0f;
    engine::Transform& own = module.transform();
    engine::Transform* visual = module.visualTransform();
    if (t >= 1) {
        own.SetPosition(module.targetPosition);
        if (visual) visual->SetPosition(module.targetPosition);
        module.GenerateOnEndEffect();
        module.RequestColliderGeneration(own.position());
        return;
    }
    const engine::Vec3 onPath = engine::Vec3::Lerp(module.startPosition, module.targetPosition, t);
    own.SetPosition(onPath);
    if (visual) visual->SetPosition(onPath + engine::Vec3(0, std::sin(t * 3.1415927f) * height, 0));
    AddLifetime(module);
}

void ParabolicBehaviorModule::ReadFields(RecordReader& reader) {
    reader.Read("height", height);
}
