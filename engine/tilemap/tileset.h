#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/tilemap/custom_properties.h"

namespace engine {

// The custom data one tile of a tileset carries.
struct TileDefinition {
    uint32_t id = 0;
    // Its "template" property: the object template the tile places. Empty for none.
    std::string templateName;
    CustomProperties properties;
};

// A numbered set of tiles that a map's layers refer to. A map gives each of its tilesets
// a first global id; a layer's id g names tile g - firstGid of the tileset with the
// highest first id not above g.
class Tileset {
  public:
    Tileset(std::string name, uint32_t firstGid, uint32_t tileCount, std::filesystem::path source,
            CustomProperties properties, std::map<uint32_t, TileDefinition> tiles,
            std::filesystem::path image = {});

    const std::string& name() const { return name_; }
    uint32_t firstGid() const { return firstGid_; }
    uint32_t tileCount() const { return tileCount_; }
    // The tileset's own file when the map refers to one; empty when it is embedded.
    const std::filesystem::path& source() const { return source_; }
    const CustomProperties& properties() const { return properties_; }
    // The picture the tiles are cut from, resolved against the tileset's own folder (the
    // map's for an embedded tileset); empty when none is named. The map reader does not
    // decode it: the game draws its own looks, so only the start-up check reads it.
    const std::filesystem::path& image() const { return image_; }
    const std::map<uint32_t, TileDefinition>& definitions() const { return tiles_; }

    // The custom data of a tile; null for a tile that has none.
    const TileDefinition* FindDefinition(uint32_t localId) const;
    // Whether the local id names a tile: below the tile count, or listed with data (an
    // image-collection tileset keeps the ids of removed tiles, so its ids can pass the
    // count).
    bool HasTile(uint32_t localId) const;
    // "tileset 'dungeon'", with its file when it has one.
    std::string Describe() const;

  private:
    std::string name_;
    uint32_t firstGid_ = 1;
    uint32_t tileCount_ = 0;
    std::filesystem::path source_;
    CustomProperties properties_;
    std::map<uint32_t, TileDefinition> tiles_;
    std::filesystem::path image_;
};

}  // namespace engine
