/*
 * Queues attack names for later binding instead of looking them up.
 */
#include "combat/execution/module_read_context.h"

#include "core/data/record_reader.h"

bool ModuleReadContext::ReadAttackName(RecordReader& reader, const char* key,
                                       const AttackData*& slot) {
    const engine::Json* value = reader.Field(key, RecordReader::Optional);
    if (!value || value->is_null()) return false;
    // An empty string is an error, unlike a missing key or null.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        reader.FieldError(key, "expected the name of an attack");
        return false;
    }
    // The slot's address is kept, so its holder must stay in place until the links are bound.
    attackLinks.push_back({value->get<std::string>(), &slot, reader.Where(key)});
    return true;
}
