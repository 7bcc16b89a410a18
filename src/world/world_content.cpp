/*
 * Reads the dungeon world's files into one service and hands the resulting databases to the data
 * registry. The loader component drives it on waking: the first wake reads everything, later wakes
 * skip the reading and only install. The steps share one report and run in order of dependency,
 * and a problem in one does not stop the next.
 */
#include "world/world_content.h"

#include <sstream>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/core/application.h"
#include "world/features/feature_database_loader.h"
#include "world/stage/room_database.h"
#include "world/themes/tile_theme_database.h"
#include "world/themes/tile_theme_loader.h"
#include "world/themes/world_data_hooks.h"

namespace {

// Before the templates, whose animators name these controllers.
std::shared_ptr<engine::AnimatorControllerLibrary> LoadWorldAnimators(
    const std::filesystem::path& contentRoot, DataLoadReport& report) {
    auto library = std::make_shared<engine::AnimatorControllerLibrary>();
    const std::filesystem::path folder = contentRoot / "world/animators";
    std::error_code missing;
    // The error code overload keeps a missing or unreadable folder from throwing; the result is an
    // empty library and no entry in the report.
    if (!std::filesystem::is_directory(folder, missing)) return library;
    engine::Result<void> loaded = library->LoadFolder(folder);
    if (!loaded) {
        // One failure can carry several problems, a line each; splitting them gives each its own
        // report entry.
        std::istringstream lines(loaded.error().message);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) report.Error(line);
    }
    return library;
}

}  // namespace

// Content that exists but has not begun loading counts as absent, so callers need one null check.
WorldContent* WorldContent::TryCurrent() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    WorldContent* content = runtime ? runtime->TryService<WorldContent>() : nullptr;
    return content && content->loaded_ ? content : nullptr;
}

const DataLoadReport& WorldContent::EnsureLoaded(const std::filesystem::path& contentRoot,
                                                 PrefabLibrary& prefabs) {
    if (loaded_) return report_;
    // Set before the work starts, so a load with errors is not repeated, and TryCurrent already
    // finds this object, with its animators in place, while the templates are read.
    loaded_ = true;
    animators_ = LoadWorldAnimators(contentRoot, report_);
    report_.Append(prefabs.LoadFolder(contentRoot, "world/templates"));
    themes_ = LoadTileThemeDatabase(contentRoot, prefabs, report_);
    features_ = LoadFeatureDatabases(contentRoot, prefabs, report_);
    rooms_ = RoomDatabase::Load(contentRoot, prefabs, report_);
    InstallWorldDataHooks();
    return report_;
}

void WorldContent::InstallInto(DataManager& data) const {
    data.RoomDB = rooms_;
    data.TileThemeDB = themes_;
    // Appends to what the registry already lists, so install once per registry; a second call
    // would list these mappings twice.
    for (const FeatureDatabaseMapping& mapping : features_)
        data.featureDatabases.push_back(mapping);
}

void WorldContentLoader::Awake() {
    WorldContent& content = WorldContent::Current();
    content.EnsureLoaded(engine::Application::contentRoot(), PrefabLibrary::Current());
    if (DataManager* data = DataManager::Instance()) content.InstallInto(*data);
}
