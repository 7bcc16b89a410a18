#pragma once

#include "engine/core/runtime.h"
#include "engine/util/content_report.h"

// The start scene, described in data/online/scenes/0.Login.json. The online component kinds
// must be registered with the runtime's PrefabLibrary factory first. False (with the problems
// added to `report`) when the scene file is missing or malformed.
inline constexpr const char* kLoginSceneName = "0.Login";
bool RegisterLoginScene(engine::Runtime& runtime, engine::ContentReport& report);
