#include "combat/execution/boomerang_behavior_module.h"

#include "core/data/record_reader.h"

void BoomerangBehaviorModule::ReadFields(RecordReader& reader) {
    reader.ReadEnum("boomerangReturnType", boomerangReturnType);
    reader.Read("returnDelayTime", returnDelayTime);
    reader.Read("speed", speed);
    reader.Read("rotateToDirection", rotateToDirection);
    reader.Read("isPierce", isPierce);
    reader.FieldWarning("type",
                        "the boomerang does not fly yet: its object stays where it is "
                        "created until its creator removes it");
}
