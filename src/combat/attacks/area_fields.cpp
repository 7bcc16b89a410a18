/*
 * Reads area and targeting records into their structs through nested readers that share the
 * parent's report. A record that is missing or not an object returns false with the output
 * untouched.
 */
#include "combat/attacks/area_fields.h"

#include <string>

#include "combat/attacks/record_fields.h"
#include "core/data/record_reader.h"

namespace {

// A key at the root stands alone; searchArea inside targeting becomes targeting.searchArea.
std::string Nested(const RecordReader& reader, std::string_view key) {
    return (reader.path().empty() ? "" : reader.path() + ".") + std::string(key);
}

}  // namespace

bool ReadAreaData(RecordReader& reader, std::string_view key, AreaData& out) {
    const engine::Json* value = reader.Field(key, RecordReader::Optional);
    if (!value) return false;
    RecordReader area(*value, reader.source(), Nested(reader, key), reader.report(), "");
    if (!area.IsObject()) return false;
    area.ReadEnum("shapeType", out.shapeType);
    // Only a warning: the negative range stays in the output and the record still counts as read.
    if (area.Read("areaRange", out.areaRange) && out.areaRange < 0)
        area.FieldWarning("areaRange", "negative: the area holds no cell");
    ReadInt2(area, "areaOffset", out.areaOffset);
    // Has to follow the last read, or keys not yet read would be reported.
    area.WarnUnreadFields();
    return true;
}

bool ReadTargetingData(RecordReader& reader, std::string_view key, TargetingData& out) {
    const engine::Json* value = reader.Field(key, RecordReader::Optional);
    if (!value) return false;
    RecordReader targeting(*value, reader.source(), Nested(reader, key), reader.report(), "");
    if (!targeting.IsObject()) return false;
    targeting.ReadEnum("targetingType", out.targetingType);
    ReadAreaData(targeting, "searchArea", out.searchArea);
    targeting.WarnUnreadFields();
    return true;
}
