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
    // ---- IPlayerPlacement
    void DespawnAllPlayers() override;
    void SpawnPlayerAtBootLobby() override;
    // Places the player on the saved room's spawn point (spawning one when none exists),
    // activates the room and raises the room-enter event.
    void StartSavedRoom() override;
    void RelocatePlayerInto(IRoomController& room) override;
    bool TryChangePlayer(PlayerType type) override;

    // Takes a player of the current type from the pools onto the spawn point; null when the
    // pools give nothing usable (an object that is no player goes back to its pool).
    Player* SpawnPlayerAt(const CharacterSpawnData* spawn);
    void HydrateAndPlace(Player* player, const CharacterSpawnData* spawn);
    void RelocatePlayer(Player* player, const CharacterSpawnData* spawn);
    // The player's blessing effects are cleared first, so none outlives its character.
    void DestroyPlayerInstance(Player* player);
    void RemovePlayer(Player* player);

    // The player's death, handed to the game flow's defeat.
    void HandlePlayerDefeat(Player& player);

    // Where a swapped-in character stands: player 0's cell, else the current room's (then
    // room 0's) player spawn point 0. False when no cell is found.
    bool TryResolvePlayerSwapSpawn(Grid*& spawnGrid, engine::Vec3& spawnPos) const;

    // The cell of a spawn point: its position truncated to whole cells.
    static Grid* SpawnCell(const CharacterSpawnData& spawn);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
};
