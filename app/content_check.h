#pragma once

#include <filesystem>

#include "engine/util/content_report.h"

namespace engine {
class Runtime;
}

namespace tessera {

// The start-up check of the content under the runtime's content root. It loads, through the
// loaders the game uses, every file the run would load later (the combat and world content
// go into the runtime's content services, so the game scene takes them as they are), adds
// the problems of what only this check reads (the chapter file, the tileset pictures) and
// appends every line to `report`. The components of every layer and the game scene must be
// registered first, as their templates name components and each other.
void CheckContent(engine::Runtime& runtime, const std::filesystem::path& contentRoot,
                  engine::ContentReport& report);

// With an error in `report`: writes every line of it on stderr, errors first, and returns
// true, for the caller to exit 2 before the run starts.
bool RefuseBrokenContent(const engine::ContentReport& report,
                         const std::filesystem::path& contentRoot);

}  // namespace tessera
