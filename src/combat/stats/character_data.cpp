/*
 * Reads one character record into CharacterData, checking each value before it is stored. The
 * helpers share one pattern: read into a local, test it, report a bad value under its key, and
 * assign only on success. One bad field therefore neither stops the others nor overwrites its
 * default.
 */
#include "combat/stats/character_data.h"

#include <string>

#include "core/data/record_reader.h"

namespace {

// One template serves int and float fields, as the minimum is cast to the field's type.
template <class T>
void ReadAtLeast(RecordReader& reader, std::string_view key, T& out, int minimum,
                 RecordReader::Presence presence = RecordReader::Optional) {
    T read = out;
    if (!reader.Read(key, read, presence)) return;
    // Written as a negation so that a NaN, which fails every comparison, is refused as well.
    if (!(read >= static_cast<T>(minimum))) {
        reader.FieldError(key, minimum == 0 ? std::string("must not be negative")
                                            : "must be at least " + std::to_string(minimum));
        return;
    }
    out = read;
}

// A clip or step of no length would make its action end in the frame it starts.
void ReadPositive(RecordReader& reader, std::string_view key, float& out,
                  RecordReader::Presence presence = RecordReader::Optional) {
    float read = out;
    if (!reader.Read(key, read, presence)) return;
    if (!(read > 0)) {
        reader.FieldError(key, "must be above 0");
        return;
    }
    out = read;
}

void ReadGridSize(RecordReader& reader, engine::Int2& out) {
    const engine::Json* size = reader.Array("gridSize");
    if (!size) return;
    // Tested before any element is converted; [2, 1.5] or a single number in the list is refused
    // whole.
    if (size->size() != 2 || !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer()) {
        reader.FieldError("gridSize", "expected [columns, rows], two integers");
        return;
    }
    // Read as 64 bits so the range test sees the real number: 4294967297 cut to 32 bits would
    // become 1 and pass.
    auto columns = (*size)[0].get<int64_t>();
    auto rows = (*size)[1].get<int64_t>();
    if (columns < 1 || rows < 1 || columns > 80 || rows > 80) {
        reader.FieldError("gridSize", "each side must be 1 to 80 cells");
        return;
    }
    out = {static_cast<int32_t>(columns), static_cast<int32_t>(rows)};
}

}  // namespace

// Only maxHp and moveSpeed are required. An attackSpeed of 0 is accepted because AttackSpeed()
// then answers with moveSpeed, which has to be above 0 here.
void CharacterData::ReadFields(RecordReader& reader) {
    ReadAtLeast(reader, "maxHp", maxHp, 1, RecordReader::Required);
    ReadAtLeast(reader, "startShield", startShield, 0);
    ReadAtLeast(reader, "energy", energy, 0);
    ReadAtLeast(reader, "defenceRate", defenceRate, 0);
    ReadAtLeast(reader, "attackDamage", attackDamage, 0);
    ReadAtLeast(reader, "attackDistance", attackDistance, 0);
    ReadPositive(reader, "moveSpeed", moveSpeed, RecordReader::Required);
    ReadAtLeast(reader, "attackSpeed", attackSpeed, 0);
    ReadAtLeast(reader, "skillDamageRate", skillDamageRate, 0);
    ReadAtLeast(reader, "criticalRate", criticalRate, 0);
    ReadAtLeast(reader, "criticalDamageRate", criticalDamageRate, 0);
    ReadGridSize(reader, gridSize);
    ReadPositive(reader, "moveClipLength", moveClipLength);
    ReadPositive(reader, "attackClipLength", attackClipLength);
    ReadPositive(reader, "skillClipLength", skillClipLength);
}
