#pragma once

#include <string>
#include <string_view>

#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace server {

// A text argument of a server call: absent and null read as empty, any other type is refused
// with an InvalidArgument error naming the function and the field.
engine::Result<std::string> OptionalTextArgument(const engine::Json& args, const char* field,
                                                 std::string_view function);

}  // namespace server
