/*
 * Joins collected problem lines into one InvalidArgument error, with newlines between lines and
 * none at the end.
 */
#include "engine/util/load_report.h"

namespace engine {

Error LoadErrorsToError(const std::vector<std::string>& lines) {
    std::string message;
    for (const std::string& line : lines) {
        if (!message.empty()) message += "\n";
        message += line;
    }
    return Error(std::move(message), ErrorKind::InvalidArgument);
}

}  // namespace engine
