#pragma once

#include <string_view>

#include "core/data/record_reader.h"
#include "engine/math/vec.h"

// Reads of the vector fields that combat content uses, reporting through the record's
// reader like its own reads: absent keeps the value, a bad value is an error naming the field.

// [x, y] of integers.
bool ReadInt2(RecordReader& reader, std::string_view key, engine::Int2& out);
// [x, y] or [x, y, z] of numbers (z 0 when left out).
bool ReadVec3(RecordReader& reader, std::string_view key, engine::Vec3& out);
