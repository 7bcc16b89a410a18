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

RoomController* ControllerOf(const Room* room) {
    return room && room->instantiatedRoom ? room->instantiatedRoom->GetComponent<RoomController>()
                                          : nullptr;
}

}  // namespace

void PlayerPlacement::OnSingletonAwake() {
    GameServices::Current().Provide<IPlayerPlacement>(*this, *this);
}

void PlayerPlacement::OnSingletonDestroy() {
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
    engine::GameObject* object =
        pools->Get<::PlayerData>(static_cast<int>(game->currentPlayerType), spawn->SpawnPos, 0);
    Player* player = object ? object->GetComponent<Player>() : nullptr;
    if (!player) return nullptr;
    if (!player->PlayerInitializeFromRuntime(SpawnCell(*spawn)))
        Log::Warning("[PlayerPlacement] the spawn cell at (", spawn->SpawnPos.x, ", ",
                     spawn->SpawnPos.y, ") cannot take the player");
    game->AddPlayer(*player, *player);
    if (EventManager* hub = EventManager::TryGetInstance()) hub->OnPlayerSpawned.Invoke(*player);
    return player;
}

void PlayerPlacement::SpawnPlayerAtBootLobby() {
    StageGenerator* stage = StageGenerator::TryGetInstance();
    RoomController* room = stage ? ControllerOf(stage->GetRoom(0)) : nullptr;
    if (!room) return;
    SpawnPlayerAt(room->GetPlayerSpawnData(0));
}

// ---- placing

void PlayerPlacement::HydrateAndPlace(Player* player, const CharacterSpawnData* spawn) {
    if (!player || !spawn) return;
    Grid* cell = SpawnCell(*spawn);
    player->PlayerInitializeFromRuntime(cell);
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
    if (Player* player = game->GetCharacterByIndex(0))
        RelocatePlayer(player, controller->GetPlayerSpawnData(0));
}

void PlayerPlacement::StartSavedRoom() {
    StageGenerator* stage = StageGenerator::TryGetInstance();
    if (!stage || !stage->CurrentStageData()) {
        Log::Error("[GM] StartSavedRoom: stage null");
        return;
    }
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    const ProgressSave* progress = save ? save->Progress() : nullptr;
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
            room = stage->GetRoom(floor);
        }
    } else {
        room = stage->GetRoom(floor);
    }
    if (!room || !room->instantiatedRoom) {
        Log::Error("[GM] room not found (floor=", floor, ", secret=", inSecret ? "True" : "False",
                   ")");
        return;
    }

    RoomController* controller = ControllerOf(room);
    GameManager* game = GameManager::TryGetInstance();
    const int type = game ? static_cast<int>(game->currentPlayerType) : 0;
    const CharacterSpawnData* point = controller ? controller->GetPlayerSpawnData(0) : nullptr;
    const CharacterSpawnData fallback(
        type, controller ? controller->TrueCenterWorldPosition() : engine::Vec3{0, 0, 0});
    const CharacterSpawnData* spawn = point ? point : &fallback;

    if (Player* player = game ? game->GetCharacterByIndex(0) : nullptr)
        HydrateAndPlace(player, spawn);
    else
        SpawnPlayerAt(spawn);

    if (controller) controller->ActivateRoom();
    if (game) game->SetCurrentRoom(controller);
    if (EventManager* hub = EventManager::TryGetInstance()) hub->OnRoomEnter.Invoke(room);
}

// ---- removing

void PlayerPlacement::DestroyPlayerInstance(Player* player) {
    if (!player) return;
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
    std::vector<Player*> players;
    for (int i = 0; i < game->playerCount(); ++i)
        if (Player* player = game->GetCharacterByIndex(i)) players.push_back(player);
    for (Player* player : players) {
        DestroyPlayerInstance(player);
        game->RemovePlayer(*player);
    }
}

// ---- defeat

void PlayerPlacement::HandlePlayerDefeat(Player&) {
    GameManager* game = GameManager::TryGetInstance();
    if (game) game->onTransition = true;
    if (isActiveAndEnabled())
        StartRoutine(DefeatRoutine());
    else
        StageReset();
}

engine::Routine PlayerPlacement::DefeatRoutine() {
    co_await engine::WaitForSeconds(kDefeatDelaySeconds);
    StageReset();
}

// The same stage index with a new layout; the live mirror (inventory, blessings, board)
// is kept. Without the result screen of the presentation layer the reset follows at once.
void PlayerPlacement::StageReset() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (ProgressSave* progress = save ? save->Progress() : nullptr) {
        progress->currentStageData.reset();
        progress->currentFloorInStage = 0;
        progress->inSecretRoom = false;
        progress->secretRoomType = RoomType::Blessing;
        if (progress->linearChapterState) progress->linearChapterState->chapterSeed = 0;
    }
    DespawnAllPlayers();
    if (auto* chapters = LinearChapterManager::TryGetInstance()) {
        chapters->SyncFromProgress();
        if (StageGenerator* stage = StageGenerator::TryGetInstance()) {
            stage->Clear();
            if (const StageData* current = chapters->CurrentStage())
                stage->BuildStageFromSave(*current);
        }
    }
    if (save) save->SaveCheckpoint(SaveMode::MetaOnly, true);
    GameManager* game = GameManager::TryGetInstance();
    if (game) game->onGameStop = false;
    StartSavedRoom();
    if (game) game->onTransition = false;
}
