/*
 * Fills a blessing from its record: the common item keys first, then its own keys, and last the
 * inline buff, built through ReadBlessBuff.
 */
#include "blessings/bless/bless.h"

#include "blessings/bless/bless_buff.h"
#include "blessings/bless/bless_buff_kinds.h"
#include "core/data/record_reader.h"

void Bless::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    Item::ReadFields(reader, prefabs);
    reader.Read("canAppearMultipleTimes", canAppearMultipleTimes);
    reader.Read("defaultCustomStateValue", defaultCustomStateValue);
    // The negated range test also rejects NaN, which fails both comparisons.
    if (reader.Read("oblivionChancePercentage", oblivionChancePercentage) &&
        !(oblivionChancePercentage >= 0 && oblivionChancePercentage <= 100)) {
        reader.FieldError("oblivionChancePercentage", "must lie in 0..100; 0 is kept");
        oblivionChancePercentage = 0;
    }
    // buffEffect stays null when the key is missing or the buff record is unusable.
    if (const engine::Json* buff = reader.Field("buff", RecordReader::Required))
        buffEffect = ReadBlessBuff(*buff, reader, prefabs);
}
