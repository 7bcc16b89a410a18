// The moves of a run between its places.
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"

void GameManager::MoveToNextFloor() {
    if (onTransition) return;
    onTransition = true;
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    ProgressSave* progress = save ? save->Progress() : nullptr;
    int next = (progress ? progress->currentFloorInStage : 0) + 1;
    if (progress) progress->currentFloorInStage = next;
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->SyncFromProgress();
    if (progress) {
        progress->inSecretRoom = false;
        progress->secretRoomType = RoomType::Blessing;
    }
    if (save) {
        // Leaving the lobby is where a run begins: from here on the run is continued after a
        // restart of the app and its live state is saved with every checkpoint.
        if (!save->Meta()->runInProgress)
            save->BeginRun();
        else
            save->SaveCheckpoint(SaveMode::MetaOnly, false);
    }
    if (auto* transitions = Neighbour<ITransitionCanvasManager>()) {
        transitions->TransitionOnly([this, next] { NextFloorMidpoint(next); }, 0.8f,
                                    TransitionType::Scroll, false);
    } else {
        NextFloorMidpoint(next);
    }
}

void GameManager::NextFloorMidpoint(int floor) {
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    const Room* room = stage ? stage->GetRoom(floor) : nullptr;
    IRoomController* controller = room ? stage->GetRoomController(floor) : nullptr;
    if (!controller) {
        engine::Log::Error("[GM] Next room not found (floor=", floor, ")");
        onTransition = false;
        return;
    }
    DeactivateCurrentRoom();
    if (auto* placement = Neighbour<IPlayerPlacement>()) placement->RelocatePlayerInto(*controller);
    controller->ActivateRoom();
    currentRoom_ = controller;
    if (auto* hub = EventManager::Instance()) hub->OnRoomEnter.Invoke(room);
    onTransition = false;
}
