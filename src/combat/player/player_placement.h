#pragma once

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/routine.h"
#include "world/room/character_spawn_data.h"

class Grid;
class Player;
class RoomController;

// Spawns, places and removes the player for the game flow, which cannot see Player: the
// scene manager provides IPlayerPlacement through GameServices while it is awake. Players
// come from the pools by GameManager::currentPlayerType, are initialized from the live run
// mirror on their spawn cell and are destroyed (never returned) when removed.
class PlayerPlacement : public Singleton<PlayerPlacement>, public IPlayerPlacement {
  public:
    // The wait between the player's death and the defeat.
    static constexpr float kDefeatDelaySeconds = 1.0f;

    // ---- IPlayerPlacement
    void DespawnAllPlayers() override;
    void SpawnPlayerAtBootLobby() override;
    // Places the player on the saved room's spawn point (spawning one when none exists),
    // activates the room and raises the room-enter event.
    void StartSavedRoom() override;
    void RelocatePlayerInto(IRoomController& room) override;

    // Takes a player of the current type from the pools onto the spawn point; null when the
    // pools give nothing usable.
    Player* SpawnPlayerAt(const CharacterSpawnData* spawn);
    void HydrateAndPlace(Player* player, const CharacterSpawnData* spawn);
    void RelocatePlayer(Player* player, const CharacterSpawnData* spawn);
    void DestroyPlayerInstance(Player* player);
    void RemovePlayer(Player* player);

    // The player's death: after kDefeatDelaySeconds of game time the stage restarts at the
    // same index with a new layout and the player is spawned anew from the live mirror.
    void HandlePlayerDefeat(Player& player);

    // The cell of a spawn point: its position truncated to whole cells.
    static Grid* SpawnCell(const CharacterSpawnData& spawn);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    engine::Routine DefeatRoutine();
    void StageReset();
};
