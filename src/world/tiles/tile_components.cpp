/*
 * Ties marker types to the strings template files use for them, so changing a string here breaks
 * the templates that name it.
 */
#include "world/tiles/tile_components.h"

#include "engine/core/template_library.h"
#include "world/room/secret_room_object_spawner.h"
#include "world/tiles/tile_markers.h"

void RegisterTileComponents(engine::ComponentFactory& factory) {
    factory.Register<ChapterTileSpawner>("ChapterTileSpawner");
    factory.Register<ChapterGridFeatureSpawner>("ChapterGridFeatureSpawner");
    factory.Register<EnemySpawner>("EnemySpawner");
    factory.Register<PlayerSpawner>("PlayerSpawner");
    factory.Register<SecretRoomObjectSpawner>("SecretRoomObjectSpawner");
}
