#pragma once

#include <string>
#include <string_view>

#include "core/data/data_load_report.h"
#include "core/data/enum_names.h"
#include "engine/util/content_reader.h"

namespace engine {
class ObjectTemplate;
}
class PrefabLibrary;

// The engine's content reader (every problem one "file: path: problem" line), with the reads
// of the game's own vocabulary: enums by name and object templates from the prefab library.
class RecordReader : public engine::ContentReader {
  public:
    using engine::ContentReader::ContentReader;

    // An enum value by its name ("Slime").
    template <NamedEnum E>
    bool ReadEnum(std::string_view key, E& out, Presence presence = Optional) {
        return ReadNamed(key, out, EnumNames<E>::typeName, ParseEnum<E>, presence);
    }

    // A template by name; null in the file means none. An unknown name is an error and
    // leaves `out` as it was.
    bool ReadTemplate(std::string_view key, const engine::ObjectTemplate*& out,
                      const PrefabLibrary& prefabs, Presence presence = Optional);
};
