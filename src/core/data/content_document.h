#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"

// The JSON document of one content file (`source` is its path under the content root, and
// names it in messages), or nothing after reporting why.
std::optional<engine::Json> ReadContentDocument(const std::filesystem::path& contentRoot,
                                                const std::string& source, DataLoadReport& report);
