#include "world/world_content.h"

#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "world/features/feature_database_loader.h"
#include "world/stage/room_database.h"
#include "world/themes/tile_theme_database.h"
#include "world/themes/tile_theme_loader.h"
#include "world/themes/world_data_hooks.h"

const DataLoadReport& WorldContent::EnsureLoaded(const std::filesystem::path& contentRoot,
                                                 PrefabLibrary& prefabs) {
    if (loaded_) return report_;
    loaded_ = true;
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
    for (const FeatureDatabaseMapping& mapping : features_)
        data.featureDatabases.push_back(mapping);
}

void WorldContentLoader::Awake() {
    WorldContent& content = WorldContent::Current();
    content.EnsureLoaded(engine::Application::contentRoot(), PrefabLibrary::Current());
    if (DataManager* data = DataManager::Instance()) content.InstallInto(*data);
}
