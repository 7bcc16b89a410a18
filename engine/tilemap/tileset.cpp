/*
 * Holds one tileset's data, set by the constructor and handed out through const accessors.
 * FindDefinition and HasTile look local ids up in the same map of tile data.
 */
#include "engine/tilemap/tileset.h"

#include "engine/util/text.h"

namespace engine {

Tileset::Tileset(std::string name, uint32_t firstGid, uint32_t tileCount,
                 std::filesystem::path source, CustomProperties properties,
                 std::map<uint32_t, TileDefinition> tiles, std::filesystem::path image)
    : name_(std::move(name)),
      firstGid_(firstGid),
      tileCount_(tileCount),
      source_(std::move(source)),
      properties_(std::move(properties)),
      tiles_(std::move(tiles)),
      image_(std::move(image)) {}

const TileDefinition* Tileset::FindDefinition(uint32_t localId) const {
    auto it = tiles_.find(localId);
    return it == tiles_.end() ? nullptr : &it->second;
}

// With a count of 4 and data listed for id 9, ids 0 to 3 and 9 exist, while 5 does not.
bool Tileset::HasTile(uint32_t localId) const {
    return localId < tileCount_ || tiles_.contains(localId);
}

std::string Tileset::Describe() const {
    std::string text = "tileset " + Quoted(name_);
    if (!source_.empty()) text += " (" + source_.string() + ")";
    return text;
}

}  // namespace engine
