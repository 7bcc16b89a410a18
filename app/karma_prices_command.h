#pragma once

#include <filesystem>
#include <ostream>

namespace tessera {

// For designers: each permanent karma upgrade's price in grades per level, up to the highest
// level the shop sells, then the points at which grades 1 to the ladder's length + 1 are
// reached. Broken karma content is an error (exit 2) listing its problems.
int PrintKarmaPrices(const std::filesystem::path& contentRoot, std::ostream& out,
                     std::ostream& err);

}  // namespace tessera
