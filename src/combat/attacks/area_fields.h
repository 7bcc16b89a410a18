#pragma once

#include <string_view>

#include "combat/attacks/attack_recipe.h"

class RecordReader;

// The cell-area records as content writes them, each under `key` of `reader`'s record:
//
//   "searchArea": { "shapeType": "Box", "areaRange": 2, "areaOffset": [0, 1] }
//   "targeting": { "targetingType": "NearestEnemy", "searchArea": { ... } }
//
// Absent keys keep their values; problems are reported naming the field. True when the
// record was present and an object.
bool ReadAreaData(RecordReader& reader, std::string_view key, AreaData& out);
bool ReadTargetingData(RecordReader& reader, std::string_view key, TargetingData& out);
