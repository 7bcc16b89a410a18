#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/tilemap/tileset.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine::tilemap_detail {

// The highest global id the flip bits leave for tiles.
inline constexpr int64_t kMaxGid = 0x0FFFFFFF;

// One entry of a map's "tilesets" list: a tileset embedded in the map, or a reference
// ("source") to a JSON tileset file, resolved as ResolveTilesetPath says.
Result<std::shared_ptr<const Tileset>> ReadTilesetEntry(const Json& entry, size_t index,
                                                        const std::filesystem::path& mapFile,
                                                        const std::filesystem::path& contentRoot);

}  // namespace engine::tilemap_detail
