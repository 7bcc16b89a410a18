/*
 * Loads the game's templates into the shared prefab library, then reads the scene file with that
 * library's factory and registers the resulting builder with the runtime. Template and scene
 * errors are gathered in one report.
 */
#include "core/game_scene.h"

#include <filesystem>

#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "engine/core/scene_description.h"

bool RegisterGameScene(engine::Runtime& runtime) {
    engine::ContentReport report;
    report.logTag = "[Scene] ";
    return RegisterGameScene(runtime, report);
}

// The core templates are always requested, while the two optional folders are checked first so
// that their absence adds nothing to the report.
DataLoadReport LoadGameTemplates(PrefabLibrary& prefabs, const std::filesystem::path& content) {
    DataLoadReport report = prefabs.LoadFolder(content, "core/templates");
    // The objects blessings put into the world; a content folder without blessings has none.
    if (std::filesystem::is_directory(content / kBlessingTemplatesFolder))
        report.Append(prefabs.LoadFolder(content, kBlessingTemplatesFolder));
    // Interface layouts kept in files of their own, built under their canvas on demand.
    if (std::filesystem::is_directory(content / "presentation" / "ui"))
        report.Append(prefabs.LoadFolder(content, "presentation/ui"));
    return report;
}

// False means only that the scene file could not be loaded. Template errors are left in the report
// and do not stop the registration, so a caller that cares must read both.
bool RegisterGameScene(engine::Runtime& runtime, engine::ContentReport& report) {
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    const std::filesystem::path& content = engine::Application::contentRoot();
    report.Append(LoadGameTemplates(prefabs, content));
    auto builder =
        engine::LoadSceneFile(content / "core" / "scenes" / "1.Game.json", prefabs.factory());
    if (!builder) {
        report.AddErrorLines(builder.error());
        return false;
    }
    runtime.RegisterScene(kGameSceneName, std::move(builder).value());
    return true;
}
