/*
 * Fills a condition from one JSON record and looks up its strength by grade. The helpers with
 * checks of their own read into a local first and assign the member only once the value passes, so
 * a rejected value leaves what was there. Problems go to the RecordReader, and none of them stops
 * the fields that follow from being read.
 */
#include "combat/conditions/condition_data.h"

#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

std::optional<float> ConditionData::ValueAtGrade(int grade) const {
    // Grades count from 0: with three values, grade 2 is the last one and grade 3 yields nothing.
    if (grade < 0 || static_cast<size_t>(grade) >= valuesByGrade.size()) return std::nullopt;
    return valuesByGrade[static_cast<size_t>(grade)];
}

namespace {

void ReadNotNegative(RecordReader& reader, std::string_view key, float& out) {
    float read = out;
    if (!reader.Read(key, read)) return;
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with negative numbers.
    if (!(read >= 0)) {
        reader.FieldError(key, "must not be negative");
        return;
    }
    out = read;
}

// Seconds, or "forever" for a condition that never runs out.
void ReadDuration(RecordReader& reader, const engine::Json& record, float& out) {
    auto field = record.find("duration");
    // Only a string takes the word path; a missing field or one of another type goes to the number
    // reader.
    if (field == record.end() || !field->is_string()) {
        ReadNotNegative(reader, "duration", out);
        return;
    }
    std::string word;
    reader.Read("duration", word);
    if (word != "forever") {
        reader.FieldError("duration",
                          "expected seconds or \"forever\", got " + engine::Quoted(word));
        return;
    }
    out = ConditionData::kForever;
}

void ReadValuesByGrade(RecordReader& reader, std::vector<float>& out) {
    const engine::Json* values = reader.Array("valuesByGrade");
    if (!values) return;
    std::vector<float> read;
    for (size_t i = 0; i < values->size(); ++i) {
        const engine::Json& value = (*values)[i];
        // The range is tested on the double, before it is narrowed to float. One bad entry drops
        // the whole list, because leaving it out would shift the later grades: in [1, "x", 3],
        // grade 1 would then get 3.
        if (!value.is_number() || !engine::FitsInFloat(value.get<double>())) {
            reader.FieldError("valuesByGrade", "[" + std::to_string(i) +
                                                   "]: expected a number, got " +
                                                   std::string(engine::JsonTypeName(value)));
            return;
        }
        read.push_back(value.get<float>());
    }
    out = std::move(read);
}

}  // namespace

void ConditionData::ReadFields(RecordReader& reader, const engine::Json& record,
                               const PrefabLibrary& prefabs) {
    reader.ReadEnum("possibleTag", possibleTag);
    reader.ReadEnum("statusTypeToApply", statusTypeToApply);
    ReadDuration(reader, record, duration);
    reader.ReadTemplate("vfxPrefab", vfxPrefab, prefabs);
    reader.Read("isLoopVfx", isLoopVfx);
    reader.ReadEnum("statToModify", statToModify);
    reader.ReadEnum("modifierType", modifierType);
    reader.Read("statValue", statValue);
    ReadNotNegative(reader, "tickFrequency", tickFrequency);
    int ticks = maxTicks;
    if (reader.Read("maxTicks", ticks)) {
        // Zero is accepted: it leaves the length of a damage over time to its duration.
        if (ticks < 0)
            reader.FieldError("maxTicks", "must not be negative");
        else
            maxTicks = ticks;
    }
    reader.ReadEnum("displayType", displayType);
    reader.Read("tagDisplayName", tagDisplayName);
    reader.Read("highlightKeyPrefix", highlightKeyPrefix);
    reader.Read("displayAsPercentage", displayAsPercentage);
    reader.Read("baseValue", baseValue);
    ReadValuesByGrade(reader, valuesByGrade);
}
