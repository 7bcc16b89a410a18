#pragma once

#include "engine/core/runtime.h"
#include "engine/util/content_report.h"

// The start scene, described in data/online/scenes/0.Login.json. The online component kinds
// must be registered with the runtime's PrefabLibrary factory first. False (with the problems
// added to `report`) when the scene file is missing or malformed.
inline constexpr const char* kLoginSceneName = "0.Login";
// Under the content folder: the templates the start scene instantiates (the ads manager's)
// and the ads manifest its template names.
inline constexpr const char* kOnlineTemplatesFolder = "online/templates";
inline constexpr const char* kAdsManifestFile = "online/ads_manifest.json";
bool RegisterLoginScene(engine::Runtime& runtime, engine::ContentReport& report);
