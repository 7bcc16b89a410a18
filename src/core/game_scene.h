#pragma once

#include <filesystem>

#include "core/data/data_load_report.h"
#include "engine/core/runtime.h"

// The game scene. Every layer's component kinds must be registered with the runtime's
// PrefabLibrary factory first; this loads the core's templates (and the blessings' ones,
// kBlessingTemplatesFolder, when the content has them) and registers the scene
// described in data/core/scenes/1.Game.json. False (with the reason logged) when the scene
// file is missing or malformed.
inline constexpr const char* kGameSceneName = "1.Game";
inline constexpr const char* kBlessingTemplatesFolder = "blessings/templates";
// The interface layouts (UI templates) of the game scene.
inline constexpr const char* kUiLayoutsFolder = "presentation/ui";
bool RegisterGameScene(engine::Runtime& runtime);
class PrefabLibrary;
// The world templates a run instantiates (the core's, and the blessings' when the content has
// them), read as the game scene reads them; for tools and benchmarks that build rooms alone.
DataLoadReport LoadGameTemplates(PrefabLibrary& prefabs, const std::filesystem::path& content);
// The same, adding the problems of the templates and of the scene file to `report`.
bool RegisterGameScene(engine::Runtime& runtime, engine::ContentReport& report);
