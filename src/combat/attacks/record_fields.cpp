/*
 * Parses optional integer pairs and float vectors from a record, checking the whole array before
 * writing, so a failed read leaves the caller's value untouched. False covers both an absent field
 * and a bad one; only the bad one is reported.
 */
#include "combat/attacks/record_fields.h"

#include <limits>

bool ReadInt2(RecordReader& reader, std::string_view key, engine::Int2& out) {
    const engine::Json* value = reader.Field(key, RecordReader::Optional);
    if (!value) return false;
    bool ok = value->is_array() && value->size() == 2;
    // Testing ok first stops the loop at the first bad element and keeps it from indexing a value
    // of the wrong shape.
    for (size_t i = 0; ok && i < 2; ++i) {
        const engine::Json& part = (*value)[i];
        // Compared as int64_t, so 3000000000 is refused rather than narrowed.
        ok = part.is_number_integer() && part.get<int64_t>() >= std::numeric_limits<int>::min() &&
             part.get<int64_t>() <= std::numeric_limits<int>::max();
    }
    if (!ok) {
        reader.FieldError(key, "expected [x, y] of integers");
        return false;
    }
    out = {static_cast<int>((*value)[0].get<int64_t>()),
           static_cast<int>((*value)[1].get<int64_t>())};
    return true;
}

bool ReadVec3(RecordReader& reader, std::string_view key, engine::Vec3& out) {
    const engine::Json* value = reader.Field(key, RecordReader::Optional);
    if (!value) return false;
    bool ok = value->is_array() && (value->size() == 2 || value->size() == 3);
    for (size_t i = 0; ok && i < value->size(); ++i)
        ok = (*value)[i].is_number() && engine::FitsInFloat((*value)[i].get<double>());
    if (!ok) {
        reader.FieldError(key, "expected [x, y] or [x, y, z] of numbers");
        return false;
    }
    out = {static_cast<float>((*value)[0].get<double>()),
           static_cast<float>((*value)[1].get<double>()),
           value->size() == 3 ? static_cast<float>((*value)[2].get<double>()) : 0.0f};
    return true;
}
