#pragma once

namespace engine {
class ComponentFactory;
}

// Lets template files name the tile markers: ChapterTileSpawner, ChapterGridFeatureSpawner,
// EnemySpawner, PlayerSpawner and SecretRoomObjectSpawner.
void RegisterTileComponents(engine::ComponentFactory& factory);
