/*
 * Turns the conditions document into a list of shared, read-only condition data that is searched
 * by name. Each record passes the same steps: name, behaviour, remaining fields, a check for
 * combinations that load but have no effect, and a warning for fields left unread. A record that
 * fails one of the first two steps is left out, and the loop goes on with the next.
 */
#include "combat/conditions/condition_database.h"

#include <set>

#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

std::shared_ptr<const ConditionData> ConditionDatabase::Find(std::string_view name) const {
    // The scan runs in content order, which is what makes the first of two equal names win.
    for (const auto& condition : conditions)
        if (condition->name == name) return condition;
    return nullptr;
}

namespace {

// Needs the final values, defaults included, so it has to run after ReadFields.
void WarnUnusable(RecordReader& record, const ConditionData& data) {
    bool hasValues = !data.valuesByGrade.empty();
    if (data.behaviorType == EffectBehaviorType::DamageOverTime) {
        if (!hasValues)
            record.FieldWarning("valuesByGrade", "empty: this damage over time deals 0");
        // A Time-tagged condition is exempt because its interval comes from valuesByGrade first.
        if (data.tickFrequency == 0 && data.possibleTag != BlessTag::Time)
            record.FieldWarning("tickFrequency", "0: this damage over time hits every frame");
    }
    if (data.behaviorType == EffectBehaviorType::ModifyStat && !hasValues)
        record.FieldWarning("valuesByGrade", "empty: this condition changes no stat");
    if (data.vfxPrefab && !data.isLoopVfx)
        record.FieldWarning("vfxPrefab", "never shown unless isLoopVfx is set");
}

}  // namespace

std::shared_ptr<ConditionDatabase> ReadConditionDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report) {
    RecordReader top(document, source, "", report, "");
    // The only case that gives null; an object without a usable list still gives a database, just
    // an empty one.
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<ConditionDatabase>();
    std::set<std::string, std::less<>> names;
    if (const engine::Json* list = top.Array("conditions", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::Json& json = (*list)[i];
            RecordReader record(json, source, "conditions[" + std::to_string(i) + "]", report);
            if (!record.IsObject()) continue;
            auto data = std::make_shared<ConditionData>();
            if (!record.Read("name", data->name, RecordReader::Required)) continue;
            if (data->name.empty()) {
                record.FieldError("name", "must not be empty");
                continue;
            }
            if (!names.insert(data->name).second)
                record.FieldWarning("name", "duplicate name; the first entry is used");
            if (!record.ReadEnum("behaviorType", data->behaviorType, RecordReader::Required))
                continue;
            data->ReadFields(record, json, prefabs);
            WarnUnusable(record, *data);
            // Has to follow the last read of the record, or fields still to be read would be
            // reported.
            record.WarnUnreadFields();
            // The move leaves `data` null, so checks on it belong above this line.
            database->conditions.push_back(std::move(data));
        }
    }
    top.WarnUnreadFields();
    return database;
}
