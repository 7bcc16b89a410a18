#include "engine/util/load_report.h"

#include <algorithm>

#include "engine/util/log.h"

namespace engine {

Error LoadErrorsToError(const std::vector<std::string>& lines) {
    std::string message;
    for (const std::string& line : lines) {
        if (!message.empty()) message += "\n";
        message += line;
    }
    return Error(std::move(message), ErrorKind::InvalidArgument);
}

void WarnUnknownJsonKeys(const Json& object, std::initializer_list<std::string_view> known,
                         std::string_view at) {
    for (const auto& [key, value] : object.items()) {
        (void)value;
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        Log::Warning(at, ": unknown field '", key, "' ignored");
    }
}

}  // namespace engine
