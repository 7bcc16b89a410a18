#pragma once

#include "engine/core/template_library.h"

namespace OutGame::Ads {

// The ads' component kinds for scene and template files. Placements, formats and banner
// positions are written by name; "manifest" is the manifest's path under the content folder.
void RegisterAdsComponents(engine::ComponentFactory& factory);

}  // namespace OutGame::Ads
