#pragma once

#include <filesystem>
#include <string_view>

#include "engine/util/result.h"

namespace engine::tilemap_detail {

// The file an external tileset reference (`source`, as written in the map) names,
// resolved against the map's folder. Maps may come from modders, so the reference must
// stay inside `contentRoot` (the map's folder when empty): absolute paths, ".." steps
// that climb out, and symbolic links that lead out are refused. Backslashes count as
// separators, as the editor on Windows would mean them.
Result<std::filesystem::path> ResolveTilesetPath(const std::filesystem::path& mapFile,
                                                 std::string_view source,
                                                 const std::filesystem::path& contentRoot);

}  // namespace engine::tilemap_detail
