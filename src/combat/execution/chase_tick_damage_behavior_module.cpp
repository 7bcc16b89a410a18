/*
 * Reads the settings of a behaviour that does nothing, and warns whoever wrote the record.
 */
#include "combat/execution/chase_tick_damage_behavior_module.h"

#include "core/data/record_reader.h"

void ChaseTickDamageBehaviorModule::ReadFields(RecordReader& reader) {
    reader.Read("speed", speed);
    reader.Read("tickInterval", tickInterval);
    reader.Read("rotateToDirection", rotateToDirection);
    // Given on each read, whatever the fields hold.
    reader.FieldWarning("type", "inert: its object neither moves, strikes nor ends by itself");
}
