/*
 * Fills an effect from one record, looking its template up by name in the prefab library.
 */
#include "core/data/effect.h"

#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

void Effect::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    reader.Read("name", name);
    reader.ReadTemplate("effectPrefab", effectPrefab, prefabs);
    reader.Read("soundEffect", soundEffect);
}
