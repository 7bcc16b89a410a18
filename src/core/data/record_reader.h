#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/data/data_load_report.h"
#include "core/data/enum_names.h"
#include "engine/util/json_record.h"

namespace engine {
class ObjectTemplate;
}
class PrefabLibrary;

// Reads the fields of one record of a content file. Each problem becomes one report line
// naming the file, the record and the field:
//
//   core/items.json: categories[0].items[1] 'Gold': worldPrefab: unknown template 'Item_Gld'
//
// A field that is absent keeps its value (unless it is required); a field of the wrong type
// is an error and keeps its value too, so one bad key never drops the rest of the record.
class RecordReader {
  public:
    enum Presence { Optional, Required };

    // `path` locates the record in its file ("enemies[2]"; empty for the whole document);
    // when the record has a string under `nameKey`, it is added to the label so the line is
    // easy to find.
    RecordReader(const engine::Json& record, std::string source, std::string path,
                 DataLoadReport& report, std::string_view nameKey = "name");

    // False when the record is not a JSON object (already reported); the reads then do
    // nothing.
    bool IsObject() const { return record_.is_object(); }

    // True when the field was present and read.
    bool Read(std::string_view key, int& out, Presence presence = Optional);
    bool Read(std::string_view key, float& out, Presence presence = Optional);
    bool Read(std::string_view key, bool& out, Presence presence = Optional);
    bool Read(std::string_view key, std::string& out, Presence presence = Optional);

    // An enum value by its name ("Slime").
    template <NamedEnum E>
    bool ReadEnum(std::string_view key, E& out, Presence presence = Optional) {
        const engine::Json* value = Field(key, presence);
        if (!value) return false;
        if (!value->is_string()) {
            FieldError(key, "expected a name of " + std::string(EnumNames<E>::typeName) + ", got " +
                                std::string(engine::JsonTypeName(*value)));
            return false;
        }
        std::optional<E> parsed = ParseEnum<E>(value->get_ref<const std::string&>());
        if (!parsed) {
            FieldError(key, "unknown " + std::string(EnumNames<E>::typeName) + " '" +
                                value->get<std::string>() + "'");
            return false;
        }
        out = *parsed;
        return true;
    }

    // A template by name; null in the file means none. An unknown name is an error and
    // leaves `out` as it was.
    bool ReadTemplate(std::string_view key, const engine::ObjectTemplate*& out,
                      const PrefabLibrary& prefabs, Presence presence = Optional);

    // The array under `key`, or null when it is absent (an error when required) or not an
    // array (an error).
    const engine::Json* Array(std::string_view key, Presence presence = Optional);

    // Keys that no read asked for are warned about, so a misspelt field is noticed; keys
    // starting with '_' are notes and pass.
    void WarnUnreadFields();

    // "core/items.json: categories[0].items[1] 'Gold': field"
    std::string Where(std::string_view field) const;
    void FieldError(std::string_view field, const std::string& message);
    void FieldWarning(std::string_view field, const std::string& message);

    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }
    DataLoadReport& report() { return report_; }

    // The raw value of a field (marked as read), for fields of a shape the reads above do
    // not cover; null when absent (an error when required).
    const engine::Json* Field(std::string_view key, Presence presence);

  private:
    const engine::Json& record_;
    std::string source_;
    std::string path_;
    std::string label_;
    DataLoadReport& report_;
    std::set<std::string, std::less<>> read_;
};
