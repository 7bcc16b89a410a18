#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/bless_tag.h"

namespace tessera {

// One entry of `--blessings`: "<item id>[:<tag>]@<slot>", e.g. "1001:Power@0".
struct BlessingPlacementEntry {
    int itemId = 0;
    std::optional<BlessTag> tag;  // replaces the rolled tag when given
    int slot = 0;                 // 0..15, y * 4 + x
    bool operator==(const BlessingPlacementEntry&) const = default;
};

// A comma-separated list of entries; on a malformed entry, `error` names it and why.
struct ParsedBlessingList {
    std::vector<BlessingPlacementEntry> entries;
    std::string error;
};
ParsedBlessingList ParseBlessingList(std::string_view text);

}  // namespace tessera
