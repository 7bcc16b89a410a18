#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "core/data/room_type.h"
#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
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
class IRoomEnemy;
class ItemEntity;
class RoomGround;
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
    // For a tile made for this room a moment ago, which no one can have registered: skips
    // the duplicate check, which a stage build would otherwise make per ground cell.
    void RegisterNewGridTile(GridTile* tile) {
        if (tile) gridTiles_.push_back(tile);
    }
    void RegisterGridCover(GridCover* cover);
    void UnregisterGridCover(GridCover* cover);
    void RegisterGridFeature(GridFeature* feature);
    // A broken feature leaves the room's list (it is gone, or back in its pool).
    void UnregisterGridFeature(GridFeature* feature);
    void RegisterElevator(ElevatorPortal* elevatorPortal);
    void LockAllElevators(bool locked);
    void OpenAllElevators();

    // Starts the room for the player: a fighting room spawns its enemies and locks its
    // elevators; every other room is cleared at once.
    void ActivateRoom() override;
    // Ends the activation: the room's enemies (its own and the summoned ones, corpses
    // included) and its dropped items go back to the pools.
    void DeactivateRoom() override;
    void CleanupGridRefs();

    // ---- the fight's bookkeeping
    // Counts a living enemy as one of the room's own and hooks its death.
    void RegisterSpawnedEnemy(IRoomEnemy* enemy);
    // Enemies brought in during the fight (summons, splits, transformations): listed so
    // that leaving the room takes them away, but never counted and never holding the exits.
    void RegisterSummonedEnemy(engine::GameObject& enemy);
    void SubscribeEnemyDeath(IRoomEnemy* enemy);
    void UnsubscribeEnemyDeath(IRoomEnemy* enemy);
    // Clears the room when no counted enemy lives: elevators open, onRoomCleared, a save
    // (immediate in a boss room).
    void TryMarkCleared();
    void RestoreClearedStateFromSave();

    // ---- dropped items
    void RegisterSpawnedItem(ItemEntity* item);
    void UnregisterSpawnedItem(ItemEntity* item);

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
    size_t spawnedEnemyCount() const { return spawnedEnemies_.size(); }
    size_t summonedEnemyCount() const { return summonedEnemies_.size(); }
    size_t spawnedItemCount() const { return spawnedItems_.size(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class RoomGround;

    struct SpawnedEnemy {
        IRoomEnemy* enemy = nullptr;
        engine::Ref<engine::Component> life;
        // The death hook on the enemy's health; None once unhooked.
        engine::HandlerId deathHook = engine::HandlerId::None;
    };
    struct SpawnedItem {
        ItemEntity* item = nullptr;
        engine::Ref<engine::Component> life;
    };

    void SetCleared();
    void PlayRoomBGM(RoomType roomType);
    void StartFight(RoomType kind);
    void RaiseEnemyCountChanged() const;
    SpawnedEnemy* FindSpawned(const IRoomEnemy* enemy);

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
    // The room's plain ground once RoomGround::Of made it; a component of this object, so it
    // lives exactly as long as this one.
    RoomGround* ground_ = nullptr;
    std::vector<SpawnedEnemy> spawnedEnemies_;
    std::vector<engine::Ref<engine::GameObject>> summonedEnemies_;
    std::vector<SpawnedItem> spawnedItems_;
};
