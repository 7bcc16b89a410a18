/*
 * Reads a list of chapter names into one flag value, reporting each bad element by its position.
 */
#include "core/data/chapter_flags_field.h"
#include "engine/util/text.h"

#include <string>

bool ReadChapterFlags(RecordReader& reader, std::string_view key, ChapterTypeWithFlag& out,
                      RecordReader::Presence presence) {
    // Null stands for no usable list, and `out` is then left alone.
    const engine::Json* list = reader.Array(key, presence);
    if (!list) return false;
    ChapterTypeWithFlag flags = ChapterTypeWithFlag::None;
    bool clean = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::Json& name = (*list)[i];
        std::string field = engine::IndexContentPath(key, i);
        // Checked first, because the string access below is only valid on a string.
        if (!name.is_string()) {
            reader.FieldError(field, "expected a name of ChapterTypeWithFlag, got " +
                                         std::string(engine::JsonTypeName(name)));
            clean = false;
            continue;
        }
        auto parsed = ParseEnum<ChapterTypeWithFlag>(name.get_ref<const std::string&>());
        if (!parsed) {
            reader.FieldError(field, "unknown ChapterTypeWithFlag " +
                                         engine::Quoted(name.get_ref<const std::string&>()));
            clean = false;
            continue;
        }
        // Repeated names do no harm: ["Prison", "Prison"] is still 1.
        flags = flags | *parsed;
    }
    // Written even after a bad element: ["Prison", "Foo"] stores Prison and returns false.
    out = flags;
    return clean;
}
