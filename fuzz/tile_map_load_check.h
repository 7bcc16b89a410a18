#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Loads editor maps and tilesets from text, in a folder of its own that is the maps' content
// root. Its "tilesets" subfolder holds copies of the shipped tilesets, so that the shipped
// rooms' references resolve as they do in the game.
class TileMapLoadCheck {
  public:
    // `folder` must exist and be the check's alone: tileset inputs are written into it.
    TileMapLoadCheck(std::filesystem::path folder, const std::filesystem::path& shippedTilesets);

    // A document whose "type" is "tileset" is written into the folder as a tileset file and
    // loaded through a small map that refers to it; anything else is loaded as a map saved
    // in the folder. A refused document is no fault when the error names the
    // map (or the tileset, for a fault of its own) and comes from a reader's own test rather
    // than an exception; a loaded map must hold what
    // its readers rely on: unique layer names that FindLayer finds, layers no larger than the
    // loader's cap, a tile count and bounds that agree with the cells, and every tile in a
    // tileset of the map that owns its id. Returns the broken invariant, if any.
    std::optional<std::string> Check(std::string_view text) const;

  private:
    std::filesystem::path folder_;
};
