/*
 * Reads one optional text argument, letting callers tell a value of the wrong type from one that
 * was left out.
 */
#include "server/module_arguments.h"

#include "engine/util/log.h"

namespace server {

engine::Result<std::string> OptionalTextArgument(const engine::Json& args, const char* field,
                                                 std::string_view function) {
    // Arguments that are no object at all read as if the field were absent.
    if (!args.is_object()) return std::string();
    auto it = args.find(field);
    if (it == args.end() || it->is_null()) return std::string();
    if (!it->is_string()) {
        return engine::Error(engine::Log::Concat(function, ": argument '", field,
                                                 "' must be text, got ", engine::JsonTypeName(*it)),
                             engine::ErrorKind::InvalidArgument);
    }
    return it->get<std::string>();
}

}  // namespace server
