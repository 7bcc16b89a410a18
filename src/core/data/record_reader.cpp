/*
 * Resolves a template name in a record to the library's pointer, so templates must be loaded
 * before the records that name them; a read that returns false leaves `out` untouched.
 */
#include "core/data/record_reader.h"

#include "core/data/prefab_library.h"

bool RecordReader::ReadTemplate(std::string_view key, const engine::ObjectTemplate*& out,
                                const PrefabLibrary& prefabs, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (value->is_null()) {
        if (presence == Required) {
            FieldError(key, "a template name is required");
            return false;
        }
        // An explicit null is a successful read that clears `out`.
        out = nullptr;
        return true;
    }
    if (!value->is_string()) {
        FieldError(key, "expected a template name" + Got(*value));
        return false;
    }
    const std::string& name = value->get_ref<const std::string&>();
    const engine::ObjectTemplate* found = prefabs.Find(name);
    if (!found) {
        FieldError(key, "unknown template " + engine::Quoted(name));
        return false;
    }
    out = found;
    return true;
}
