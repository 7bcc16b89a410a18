#pragma once

#include "core/chapter_type.h"
#include "core/singleton.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine
class BaseCustomTile;
class DataManager;
class ObjectPoolManager;
class ChapterGridFeatureSpawner;
class ChapterTileSpawner;
class Grid;
class RoomController;
class SecretRoomObjectSpawner;

// Decides what one tile of a room template becomes on its world cell: a fixed object, the
// chapter's themed object, a random feature of the chapter, a side-room object, a spawn
// point, or nothing; and registers what it places on the cell and with the room.
class TileResolver : public Singleton<TileResolver> {
  public:
    void CreateObjectFromTile(const BaseCustomTile* tile, Grid* targetGrid,
                              RoomController* controller);

    void SpawnFromChapterSpawner(const ChapterTileSpawner& spawner, Grid* targetGrid,
                                 engine::Transform* parent, RoomController* controller);
    void SpawnFromFeatureSpawner(const ChapterGridFeatureSpawner& spawner, Grid* targetGrid,
                                 engine::Transform* parent, RoomController* controller);
    void SpawnFromSecretRoomSpawner(const SecretRoomObjectSpawner& spawner, Grid* targetGrid,
                                    engine::Transform* parent, RoomController* controller);

    void InitializeGridComponents(engine::GameObject& instance, Grid* targetGrid,
                                  RoomController* roomController);

    // Brackets the tiles of one room: in between, the data registry, the object pools and
    // the played chapter are read once instead of once per tile (a room has thousands).
    void BeginRoom();
    void EndRoom();

  private:
    struct RoomScope {
        bool active = false;
        DataManager* data = nullptr;
        ObjectPoolManager* pools = nullptr;
        ChapterType chapter{};
    };
    // Outside a room, or while a manager is missing, each call looks up (and reports a
    // missing manager) as it always did.
    DataManager* Data();
    ObjectPoolManager* Pools();
    ChapterType Chapter();

    RoomScope scope_;

    // A themed, feature or side-room pick: from the pools at the cell, under `parent`
    // keeping its world position, then registered; plain ground goes to the room's ground.
    void PlacePooled(const engine::ObjectTemplate* prefab, Grid* targetGrid,
                     engine::Transform* parent, RoomController* controller);
};
