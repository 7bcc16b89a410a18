#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "core/data/room_type.h"
#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "world/room/character_spawn_data.h"

namespace engine {
class Tilemap;
}
class BaseCustomTile;
class ElevatorPortal;
class Grid;
class GridCover;
class GridFeature;
class GridTile;
struct Room;

// The runtime of one placed room template: it turns the template's tile layers into objects
// on the world map (through the tile resolver), keeps what it placed on its cells, and runs
// the room while the player is in it.
class RoomController : public engine::Component, public IRoomController {
  public:
    // The child layers of a room template, found by name when the component wakes.
    engine::Tilemap* floorTilemap = nullptr;
    engine::Tilemap* decoTileMap = nullptr;
    engine::Tilemap* objectTilemap = nullptr;
    engine::Tilemap* attachmentTilemap = nullptr;

    // Bound by Initialize; owned by the stage builder.
    Room* roomData = nullptr;

    std::vector<CharacterSpawnData> PlayerSpawnDatas;
    std::vector<CharacterSpawnData> EnemySpawnDatas;

    // Raised when the room's fight ends.
    engine::Delegate<void()> onRoomCleared;

    engine::Vec3 TrueCenterWorldPosition() const { return trueCenterWorldPosition_; }
    bool IsCleared() const { return isCleared_; }

    void Initialize(Room& data);
    void GenerateRoomContents();
    void ProcessAttachment(const BaseCustomTile* tile, Grid* targetGrid);

    void RegisterGridTile(GridTile* tile);
    void RegisterGridCover(GridCover* cover);
    void UnregisterGridCover(GridCover* cover);
    void RegisterGridFeature(GridFeature* feature);
    void RegisterElevator(ElevatorPortal* elevatorPortal);
    void LockAllElevators(bool locked);
    void OpenAllElevators();

    void ActivateRoom() override;
    void DeactivateRoom() override;
    void CleanupGridRefs();

    // Null when there is no point at that index.
    const CharacterSpawnData* GetPlayerSpawnData(int playerIndex) const;
    std::vector<GridTile*> GetWalkableGridTiles() const;
    int GetAliveEnemyCount() const { return aliveEnemies_; }
    bool IsEphemeralBootLobby() const;
    static bool IsCombatRoom(RoomType t);

    const std::vector<ElevatorPortal*>& elevators() const { return elevators_; }
    const std::vector<GridTile*>& gridTiles() const { return gridTiles_; }
    const std::vector<GridCover*>& gridCovers() const { return gridCovers_; }
    const std::vector<GridFeature*>& gridFeatures() const { return gridFeatures_; }
    bool activated() const { return activated_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetCleared();
    void PlayRoomBGM(RoomType roomType);

    engine::Vec3 trueCenterWorldPosition_;
    bool isCleared_ = false;
    bool activated_ = false;
    int aliveEnemies_ = 0;
    std::vector<ElevatorPortal*> elevators_;
    // Sets in behaviour, kept in placement order so clean-up and queries are repeatable.
    std::vector<GridTile*> gridTiles_;
    std::vector<GridCover*> gridCovers_;
    std::vector<GridFeature*> gridFeatures_;
    std::unordered_set<const void*> registered_;
};
