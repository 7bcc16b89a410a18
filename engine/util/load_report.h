#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine {

// Shared by the loaders of data files: every problem of a file is collected as one line
// ("file: path: problem") and reported together, so a designer fixes a file in one pass.

// The collected lines as one error (one line each); only call with at least one line.
Error LoadErrorsToError(const std::vector<std::string>& lines);

}  // namespace engine
