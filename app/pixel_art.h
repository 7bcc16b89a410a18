#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace tessera {

// The sprite sheets tools/pixel-art drew at build time (TESSERA_ART_DIR overrides).
std::filesystem::path ArtFolder();

// Every sprite name the content files under `contentRoot` give a "sprite", "itemIcon",
// "icon" or "...Sprite" field, and the few the code draws by name (spawn marks, the charge
// bar), sorted, once each: the looks a player can meet.
std::vector<std::string> SpriteNamesInContent(const std::filesystem::path& contentRoot);

// Hands the sheets of `artFolder` to the sprite pass, then warns once, by name, of every
// sprite the content names that has no art and so draws its procedural look. Sheets that do
// not load leave every look procedural, with a warning naming the file and field.
void LoadPixelArt(engine::Runtime& runtime, const std::filesystem::path& artFolder,
                  const std::filesystem::path& contentRoot);

// `tessera art --contact-sheet FILE`: every strip of every sheet, a labelled row each, its
// frames side by side at 4x, written as a PNG. 0, or 1 with the reason on `err`.
int WriteContactSheet(const std::filesystem::path& artFolder, const std::filesystem::path& file,
                      std::ostream& err);

}  // namespace tessera
