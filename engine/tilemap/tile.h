#pragma once

#include <cstdint>
#include <string>

#include "engine/tilemap/custom_properties.h"

namespace engine {

class Tileset;
struct TileDefinition;

// How a placed tile is mirrored, as the map editor stores it in the top bits of a tile
// id. A quarter turn is a diagonal flip combined with one of the others.
enum class TileFlip : uint8_t {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Diagonal = 4,
    // Hexagonal maps only; kept so that no bit of an id is silently lost.
    Rotate120 = 8,
};

constexpr TileFlip operator|(TileFlip a, TileFlip b) {
    return TileFlip(uint8_t(a) | uint8_t(b));
}
constexpr TileFlip operator&(TileFlip a, TileFlip b) {
    return TileFlip(uint8_t(a) & uint8_t(b));
}
constexpr bool HasFlip(TileFlip set, TileFlip flag) {
    return (set & flag) != TileFlip::None;
}

// A global tile id as saved in layer data: the low 28 bits pick a tile across all the
// map's tilesets (0 = no tile), the top four carry the flips.
struct SplitGid {
    uint32_t gid = 0;
    TileFlip flip = TileFlip::None;
};

constexpr SplitGid SplitRawGid(uint32_t raw) {
    constexpr uint32_t kHorizontal = 0x80000000u;
    constexpr uint32_t kVertical = 0x40000000u;
    constexpr uint32_t kDiagonal = 0x20000000u;
    constexpr uint32_t kRotate120 = 0x10000000u;
    TileFlip flip = TileFlip::None;
    if (raw & kHorizontal) flip = flip | TileFlip::Horizontal;
    if (raw & kVertical) flip = flip | TileFlip::Vertical;
    if (raw & kDiagonal) flip = flip | TileFlip::Diagonal;
    if (raw & kRotate120) flip = flip | TileFlip::Rotate120;
    return {raw & ~(kHorizontal | kVertical | kDiagonal | kRotate120), flip};
}

// The tile placed on one cell of a layer: which tile of which tileset, and how it is
// mirrored there. Its tileset and definition belong to the map asset, which must
// outlive it.
class Tile {
  public:
    Tile() = default;
    Tile(const Tileset& tileset, uint32_t localId, TileFlip flip);

    const Tileset& tileset() const { return *tileset_; }
    // The tile's id inside its tileset (the editor's "ID").
    uint32_t localId() const { return localId_; }
    // The id across the map, without flip bits.
    uint32_t gid() const;
    TileFlip flip() const { return flip_; }

    // The object template this tile places ("template" property), e.g. "Wall" or
    // "EnemySpawn"; empty when the tile names none.
    const std::string& templateName() const;
    const CustomProperties& properties() const;
    // "tileset 'dungeon' tile 3", for messages.
    std::string Describe() const;

  private:
    friend class TileLayer;

    bool placed() const { return tileset_ != nullptr; }

    const Tileset* tileset_ = nullptr;
    const TileDefinition* definition_ = nullptr;  // null when the tile has no custom data
    uint32_t localId_ = 0;
    TileFlip flip_ = TileFlip::None;
};

}  // namespace engine
