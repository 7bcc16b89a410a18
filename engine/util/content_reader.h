#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/util/content_report.h"
#include "engine/util/json_record.h"
#include "engine/util/text.h"

namespace engine {

// Locates a value in its file the way every content message does: "categories[0].items".
std::string JoinContentPath(std::string_view path, std::string_view key);
std::string IndexContentPath(std::string_view path, size_t index);
// A field of a record as every content line names it: "maps[0].actions[1]: name" (just the
// field for the document itself). Loaders that keep their own reading code join with it, so
// their lines read as the reader's do.
std::string RecordField(std::string_view record, std::string_view field);
// A value of a file as text for a message: its JSON, cut to a short excerpt. Never throws,
// whatever bytes its strings hold.
std::string ValueExcerpt(const Json& value);

// Reads the fields of one record of a content file. Every content loader reads through it,
// so each problem is one report line of one form, naming the file, the record and the field:
//
//   core/items.json: categories[0].items[1] 'Gold': worldPrefab: unknown template 'Item_Gld'
//
// that is "file: path: problem", where the path is the record's place in the file (with its
// name when it has one) and the field. Values quoted from the file are cut to a short excerpt.
//
// A field that is absent keeps its value (unless it is required); a field of the wrong type
// is an error and keeps its value too, so one bad key never drops the rest of the record.
// Loaders that cannot go on past a problem ask failed() after a read.
class ContentReader {
  public:
    enum Presence { Optional, Required };

    // `path` locates the record in its file ("enemies[2]"; empty for the whole document);
    // when the record has a string under `nameKey`, it is added to the label so the line is
    // easy to find.
    ContentReader(const Json& record, std::string source, std::string path, ContentReport& report,
                  std::string_view nameKey = "name");

    // False when the record is not a JSON object (already reported); the reads then do
    // nothing.
    bool IsObject() const { return record_.is_object(); }
    const Json& record() const { return record_; }

    // True when the field was present and read.
    bool Read(std::string_view key, int& out, Presence presence = Optional);
    bool Read(std::string_view key, int64_t& out, Presence presence = Optional);
    bool Read(std::string_view key, float& out, Presence presence = Optional);
    bool Read(std::string_view key, double& out, Presence presence = Optional);
    bool Read(std::string_view key, bool& out, Presence presence = Optional);
    bool Read(std::string_view key, std::string& out, Presence presence = Optional);
    // A whole number in [min, max]; outside it is an error that keeps `out`.
    bool ReadInRange(std::string_view key, int& out, int min, int max,
                     Presence presence = Optional);
    // A number in [min, max].
    bool ReadInRange(std::string_view key, float& out, double min, double max,
                     Presence presence = Optional);

    // A value given by its name, as enums and kinds are: `parse` turns the name into a value
    // (an optional, empty for a name it does not know); `kind` names what is expected in the
    // message ("unknown RoomType 'Shopp'").
    template <class T, class Parse>
    bool ReadNamed(std::string_view key, T& out, std::string_view kind, Parse&& parse,
                   Presence presence = Optional) {
        const Json* value = Field(key, presence);
        if (!value) return false;
        return ReadNamedValue(*value, key, out, kind, parse);
    }
    // The same for a value already found (an element of a list), reported at `field`.
    template <class T, class Parse>
    bool ReadNamedValue(const Json& value, std::string_view field, T& out, std::string_view kind,
                        Parse&& parse) {
        if (!value.is_string()) {
            FieldError(field, "expected a name of " + std::string(kind) + Got(value));
            return false;
        }
        const std::string& name = value.get_ref<const std::string&>();
        std::optional<T> parsed = parse(std::string_view(name));
        if (!parsed) {
            FieldError(field, "unknown " + std::string(kind) + " " + Quoted(name));
            return false;
        }
        out = *parsed;
        return true;
    }

    // The array (or object) under `key`, or null when it is absent (an error when required)
    // or of another type (an error).
    const Json* Array(std::string_view key, Presence presence = Optional);
    const Json* Object(std::string_view key, Presence presence = Optional);

    // Keys that no read asked for are warned about, so a misspelt field is noticed; keys
    // starting with '_' are notes and pass.
    void WarnUnreadFields();
    // For files whose every key matters (a misspelt one would silently change a run): the
    // same as errors.
    void RejectUnreadFields();

    // "core/items.json: categories[0].items[1] 'Gold': field"
    std::string Where(std::string_view field) const;
    // "core/items.json: categories[0].items[1] 'Gold'"
    std::string WhereRecord() const;
    // `field` may be a path below the record ("frames[2]").
    void FieldError(std::string_view field, const std::string& problem);
    void FieldWarning(std::string_view field, const std::string& problem);
    // A problem of the record as a whole.
    void RecordError(const std::string& problem);

    // Whether any problem was reported through this reader (or its report) since it was made.
    bool failed() const { return report_.errors.size() > errorsAtStart_; }

    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }
    // The path of a field of this record: "enemies[2].stats".
    std::string FieldPath(std::string_view field) const { return JoinContentPath(path_, field); }
    ContentReport& report() { return report_; }

    // The raw value of a field (marked as read), for fields of a shape the reads above do
    // not cover; null when absent (an error when required).
    const Json* Field(std::string_view key, Presence presence);

    // ", got string": the tail of every wrong-type message.
    static std::string Got(const Json& value);

  private:
    const Json& record_;
    std::string source_;
    std::string path_;
    std::string label_;
    ContentReport& report_;
    size_t errorsAtStart_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace engine
