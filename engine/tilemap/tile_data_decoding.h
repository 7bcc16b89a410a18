#pragma once

// Turns a layer's (or chunk's) saved "data" into raw global tile ids, flips included.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine::tilemap_detail {

// Standard base64 (RFC 4648 alphabet, '=' padding optional); whitespace is skipped.
// Nothing for any other character or a dangling sixth bit group.
std::optional<std::string> DecodeBase64(std::string_view text);

// `encoding` is the layer's "encoding" ("csv", the default, means a JSON array of ids;
// "base64" means text of little-endian 32-bit ids); `compression` its "compression"
// (only "" is read: the engine carries no inflater). `expected` ids must come out.
// `describeIndex` turns an id's position into its cell for messages, e.g. "cell (2, 3)".
Result<std::vector<uint32_t>> DecodeTileData(
    const Json& data, std::string_view encoding, std::string_view compression, size_t expected,
    const std::string& where, const std::function<std::string(size_t)>& describeIndex);

}  // namespace engine::tilemap_detail
