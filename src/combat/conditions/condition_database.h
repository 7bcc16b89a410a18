#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/conditions/condition_data.h"
#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"

class PrefabLibrary;

// Every condition kind of the game, by name.
class ConditionDatabase {
  public:
    // In content order; the first entry of a name is the one found.
    std::vector<std::shared_ptr<const ConditionData>> conditions;

    // Null for an unknown name.
    std::shared_ptr<const ConditionData> Find(std::string_view name) const;
};

inline constexpr const char* kConditionsFile = "combat/conditions.json";

// Reads the document of "combat/conditions.json":
//
//   { "conditions": [ { "name": "Stun", "behaviorType": "ActiveAbility",
//                       "statusTypeToApply": "Stun", "duration": 1.5 }, ... ] }
//
// Every problem is reported with file, record and field and never stops the load: a record
// without a name or a behaviour is skipped, a bad field keeps its default, a repeated name is
// kept with a warning. Records that load but cannot do what their kind needs (a damage over
// time without per-grade values, say) are warned about.
std::shared_ptr<ConditionDatabase> ReadConditionDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report);
