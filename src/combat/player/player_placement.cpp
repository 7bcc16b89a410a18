/*
 * Brings the player into rooms and takes it out again: spawning from the pool, moving, resuming at
 * the saved place and swapping the kind of hero. New objects go through SpawnPlayerAt, which
 * initializes, registers and then announces them. A player already in play is moved by
 * HydrateAndPlace, which also restores its vitals, or by RelocatePlayer, which leaves them alone.
 * The managers are looked up on each call and may be absent. The kind to spawn is read from the
 * GameManager, so it must be set there before a spawn.
 */
#include "combat/player/player_placement.h"

#include <algorithm>
#include <vector>

#include "combat/player/player.h"
#include "core/data/player_database.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"
#include "world/stage/stage_generator.h"

namespace {

using engine::Log;

// Null for a missing room, for one not instantiated yet and for one whose object has no
// controller.
RoomController* ControllerOf(const Room* room) {
    return room && room->instantiatedRoom ? room->instantiatedRoom->GetComponent<RoomController>()
                                          : nullptr;
}

}  // namespace

void PlayerPlacement::OnSingletonAwake() {
    GameServices::Current().Provide<IPlayerPlacement>(*this, *this);
}

void PlayerPlacement::OnSingletonDestroy() {
    // The services are reached only while a runtime exists; at shutdown it may already be gone.
    if (engine::Runtime::TryCurrent()) GameServices::Current().Withdraw<IPlayerPlacement>(*this);
}

Grid* PlayerPlacement::SpawnCell(const CharacterSpawnData& spawn) {
    GridRepository* cells = GridRepository::TryGetInstance();
    return cells ? cells->GetGridAt(spawn.SpawnPos) : nullptr;
}

// ---- spawning

Player* PlayerPlacement::SpawnPlayerAt(const CharacterSpawnData* spawn) {
    if (!spawn) return nullptr;
    GameManager* game = GameManager::TryGetInstance();
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (!game || !pools) return nullptr;
    // The pool is asked for the GameManager's current kind, not for the one in the spawn data,
    // which supplies only the position here.
    engine::GameObject* object =
        pools->Get<::PlayerData>(static_cast<int>(game->currentPlayerType), spawn->SpawnPos, 0);
    if (!object) return nullptr;
    Player* player = object->GetComponent<Player>();
    if (!player) {
        // Kept out of its pool it would be lost for good: it goes back.
        Log::Warning("[PlayerPlacement] the pooled object '", object->name(), "' for player type ",
                     EnumName(game->currentPlayerType), " has no Player component");
        pools->Return(object);
        return nullptr;
    }
    // A refused cell is only logged: the player is still registered, announced and returned.
    if (!player->PlayerInitializeFromRuntime(SpawnCell(*spawn)))
        Log::Warning("[PlayerPlacement] the spawn cell at (", spawn->SpawnPos.x, ", ",
                     spawn->SpawnPos.y, ") cannot take the player");
    // Registered before the event, so listeners already find the player in the GameManager.
    game->AddPlayer(*player, *player);
    if (EventManager* hub = EventManager::TryGetInstance()) hub->OnPlayerSpawned.Invoke(*player);
    return player;
}

void PlayerPlacement::SpawnPlayerAtBootLobby() {
    StageGenerator* stage = StageGenerator::TryGetInstance();
    RoomController* room = stage ? ControllerOf(stage->GetRoom(0)) : nullptr;
    if (!room) return;
    // No fallback to the room's centre here: without a spawn point the call gets null and spawns
    // nothing.
    SpawnPlayerAt(room->GetPlayerSpawnData(0));
}

// ---- placing

void PlayerPlacement::HydrateAndPlace(Player* player, const CharacterSpawnData* spawn) {
    if (!player || !spawn) return;
    Grid* cell = SpawnCell(*spawn);
    player->PlayerInitializeFromRuntime(cell);
    // The transform is set first, so the player is moved even where the position has no cell; the
    // teleport then ties it to the cell.
    player->transform().SetPosition(spawn->SpawnPos);
    if (cell) player->TeleportToGrid(cell);
    player->ResetColorInstant();
}

void PlayerPlacement::RelocatePlayer(Player* player, const CharacterSpawnData* spawn) {
    if (!player || !spawn) return;
    player->transform().SetPosition(spawn->SpawnPos);
    if (Grid* cell = SpawnCell(*spawn)) player->TeleportToGrid(cell);
    player->ResetColorInstant();
}

void PlayerPlacement::RelocatePlayerInto(IRoomController& room) {
    GameManager* game = GameManager::TryGetInstance();
    auto* controller = dynamic_cast<RoomController*>(&room);
    if (!game || !controller) return;
    Player* player = game->GetCharacterByIndex(0);
    if (!player) return;
    // A room without a player spawn point still takes the player, at its centre: left where
    // it stood it would be in the room just left.
    const CharacterSpawnData* point = controller->GetPlayerSpawnData(0);
    const CharacterSpawnData centre(static_cast<int>(game->currentPlayerType),
                                    controller->TrueCenterWorldPosition());
    // The pointer to the local centre is good only for this call, so RelocatePlayer must not keep
    // it.
    RelocatePlayer(player, point ? point : &centre);
}

void PlayerPlacement::StartSavedRoom() {
    StageGenerator* stage = StageGenerator::TryGetInstance();
    if (!stage || !stage->CurrentStageData()) {
        Log::Error("[GM] StartSavedRoom: stage null");
        return;
    }
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    const ProgressSave* progress = save ? save->Progress() : nullptr;
    // The size becomes an int before 1 is taken off, so an empty sequence gives -1, raised to 0,
    // and not a huge unsigned number. With five rooms lastFloor is 4, and a saved floor of 7 is
    // brought down to 4.
    const int lastFloor =
        std::max(0, static_cast<int>(stage->CurrentStageData()->roomSequence.size()) - 1);
    const int floor = std::clamp(progress ? progress->currentFloorInStage : 0, 0, lastFloor);
    const bool inSecret = progress && progress->inSecretRoom;

    Room* room = nullptr;
    if (inSecret) {
        room = stage->GetSecretRoom(progress->secretRoomType);
        if (!room || !room->instantiatedRoom) {
            Log::Warning("[GM] Saved state says 'inSecretRoom(", EnumName(progress->secretRoomType),
                         ")', but secret room missing. Fallback to main room.");
            // Falls back to the saved floor's main room. inSecret stays set, so the error below
            // still tells what the save asked for.
            room = stage->GetRoom(floor);
        }
    } else {
        room = stage->GetRoom(floor);
    }
    // Up to here nothing has been changed, so giving up leaves the player and the current room as
    // they were.
    if (!room || !room->instantiatedRoom) {
        Log::Error("[GM] room not found (floor=", floor, ", secret=", inSecret ? "True" : "False",
                   ")");
        return;
    }

    RoomController* controller = ControllerOf(room);
    GameManager* game = GameManager::TryGetInstance();
    const int type = game ? static_cast<int>(game->currentPlayerType) : 0;
    const CharacterSpawnData* point = controller ? controller->GetPlayerSpawnData(0) : nullptr;
    // Used when the room has no player spawn point: its centre, or the world origin if it has no
    // controller either.
    const CharacterSpawnData fallback(
        type, controller ? controller->TrueCenterWorldPosition() : engine::Vec3{0, 0, 0});
    const CharacterSpawnData* spawn = point ? point : &fallback;

    if (Player* player = game ? game->GetCharacterByIndex(0) : nullptr)
        HydrateAndPlace(player, spawn);
    else
        SpawnPlayerAt(spawn);

    // The player stands in the room before it is activated, and the room is current before the
    // event goes out, so listeners to OnRoomEnter see both done.
    if (controller) controller->ActivateRoom();
    if (game) game->SetCurrentRoom(controller);
    if (EventManager* hub = EventManager::TryGetInstance()) hub->OnRoomEnter.Invoke(room);
}

// ---- removing

void PlayerPlacement::DestroyPlayerInstance(Player* player) {
    if (!player) return;
    // Artifacts are cleared and the despawn announced while the player is still whole; then its
    // action is stopped and its cell given up, and the object is destroyed last. It does not go
    // back to the pool. Taking it off the GameManager's list is left to the callers.
    if (auto* bless = Neighbour<IBlessManager>()) bless->ClearAllArtifacts(*player);
    if (EventManager* hub = EventManager::TryGetInstance()) hub->OnPlayerDespawned.Invoke(*player);
    player->CancelCurrentActionAndIdle(true);
    player->GridClear();
    engine::Runtime::Current().Destroy(player->gameObject());
}

void PlayerPlacement::RemovePlayer(Player* player) {
    if (!player) return;
    DestroyPlayerInstance(player);
    if (GameManager* game = GameManager::TryGetInstance()) game->RemovePlayer(*player);
}

void PlayerPlacement::DespawnAllPlayers() {
    GameManager* game = GameManager::TryGetInstance();
    if (!game || game->playerCount() == 0) return;
    // Collected first, because RemovePlayer changes the list that the index runs over.
    std::vector<Player*> players;
    for (int i = 0; i < game->playerCount(); ++i)
        if (Player* player = game->GetCharacterByIndex(i)) players.push_back(player);
    for (Player* player : players) {
        DestroyPlayerInstance(player);
        game->RemovePlayer(*player);
    }
}

// ---- defeat

void PlayerPlacement::HandlePlayerDefeat(Player& player) {
    if (GameManager* game = GameManager::TryGetInstance()) game->HandlePlayerDefeat(&player);
}

// ---- character swap

bool PlayerPlacement::TryResolvePlayerSwapSpawn(Grid*& spawnGrid, engine::Vec3& spawnPos) const {
    // Tries in turn the player's own cell, the cell under its transform, the current room's spawn
    // point and the first room's. When a point is found but has no cell, the result is false
    // although spawnPos has been set.
    spawnGrid = nullptr;
    spawnPos = {0, 0, 0};
    GameManager* game = GameManager::TryGetInstance();
    if (Player* player = game ? game->GetCharacterByIndex(0) : nullptr) {
        Grid* cell = player->thisGrid();
        if (!cell)
            if (GridRepository* cells = GridRepository::TryGetInstance())
                cell = cells->GetGridAt(player->transform().position());
        if (cell) {
            spawnGrid = cell;
            // The cell's position, not the transform's, so a player caught between two cells is
            // replaced exactly on one.
            spawnPos = cell->vector3Pos();
            return true;
        }
    }
    const CharacterSpawnData* point = nullptr;
    if (auto* current = game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr)
        point = current->GetPlayerSpawnData(0);
    if (!point)
        if (StageGenerator* stage = StageGenerator::TryGetInstance())
            if (RoomController* first = ControllerOf(stage->GetRoom(0)))
                point = first->GetPlayerSpawnData(0);
    if (!point) return false;
    spawnPos = point->SpawnPos;
    spawnGrid = SpawnCell(*point);
    return spawnGrid != nullptr;
}

bool PlayerPlacement::TryChangePlayer(PlayerType type) {
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return false;
    Grid* cell = nullptr;
    engine::Vec3 position;
    // Resolved before the old player is removed, since its cell is the first choice; a failure
    // here leaves it in play untouched.
    if (!TryResolvePlayerSwapSpawn(cell, position)) {
        Log::Warning("[GameManager] Failed to resolve spawn position for player swap.");
        return false;
    }
    Player* old = game->GetCharacterByIndex(0);
    const Direction facing = old ? old->direction() : Direction::Down;
    // Gone before the spawn, so that its cell is free and the newcomer does not join it in the
    // list.
    if (old) RemovePlayer(old);

    const PlayerType oldType = game->currentPlayerType;
    // Must precede the spawn, which picks its pool by this value.
    game->currentPlayerType = type;
    const CharacterSpawnData spawn(static_cast<int>(type), position);
    if (Player* swapped = SpawnPlayerAt(&spawn)) {
        swapped->SetDirection(facing);
        // Saved only after a successful spawn, so a failed swap leaves the stored choice alone.
        if (auto* save = SaveLoadDataManager::TryGetInstance()) save->ApplySelectedPlayerType(type);
        return true;
    }
    Log::Warning("[GameManager] Failed to spawn replacement player.");
    game->currentPlayerType = oldType;
    // From here old only tells whether there was a player; its object has been given up. The
    // restored one is a new spawn of the former kind at the same place, and the result is still
    // false.
    if (old) {
        const CharacterSpawnData back(static_cast<int>(oldType), position);
        if (Player* restored = SpawnPlayerAt(&back)) restored->SetDirection(facing);
    }
    return false;
}
