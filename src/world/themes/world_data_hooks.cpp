/*
 * Gives the data registry a callback that runs Initialize on the tile theme database.
 */
#include "world/themes/world_data_hooks.h"

#include "core/data/data_manager.h"
#include "world/themes/tile_theme_database.h"

void InstallWorldDataHooks() {
    DataManager::SetTileThemeInitializer(
        [](TileThemeDatabase& database) { database.Initialize(); });
}
