#include "combat/execution/static_behavior_module.h"

#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void StaticBehaviorModule::Execute(ModuleExecutor& module) const {
    module.tickTimer += engine::Time::deltaTime();
    // At most one strike a frame, so an interval of 0 strikes every frame rather than
    // without end.
    if (module.tickTimer >= tickInterval) {
        module.tickTimer -= tickInterval;
        ++module.tickCount;
        module.RequestColliderGeneration(module.transform().position());
    }
    Age(module);
}

void StaticBehaviorModule::ReadFields(RecordReader& reader) {
    if (reader.Read("tickInterval", tickInterval) && tickInterval <= 0)
        reader.FieldWarning("tickInterval", "not above 0: the zone strikes every frame");
}
