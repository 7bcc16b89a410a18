// The moves of a run between its places: floors, side rooms, stages, chapters, the stage
// map, the defeat and the character swap.
#include "core/data/stage_data.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"

namespace {

using engine::Log;

constexpr float kMoveHoldSeconds = 0.8f;
constexpr float kDefeatDelaySeconds = 1.0f;
constexpr float kGameClearDelaySeconds = 2.0f;
constexpr const char* kGameOverMusicLog =
    "[GameManager] Player defeated - game over BGM triggered.";

// Null both when there is no save manager and when the manager has no progress, so callers test
// the result and carry on without saved state.
ProgressSave* FindProgress() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? save->Progress() : nullptr;
}

// Clears the side-room flag but still writes a type. The boss branch of a stage clear passes
// Empty; floor moves, ordinary stage clears and map choices pass Blessing.
void LeaveSecretRoomState(RoomType nextSecretType) {
    if (ProgressSave* progress = FindProgress()) {
        progress->inSecretRoom = false;
        progress->secretRoomType = nextSecretType;
    }
}

void RequestCheckpoint(SaveMode mode, bool immediate) {
    if (auto* save = SaveLoadDataManager::TryGetInstance()) save->SaveCheckpoint(mode, immediate);
}

// The log line is written after the call to the sound manager, so without a sound manager there is
// neither music nor a log entry.
void PlayGameOverMusic(const char* logLine) {
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayGameOverBGM();
        Log::Info(logLine);
    }
}

}  // namespace

// With a transition manager the action is handed over and may run after this call has returned;
// without one it runs before the call returns. Callers therefore raise onTransition and write
// their progress first, and leave clearing the flag to the midpoint they pass in.
void GameManager::CoverMove(std::function<void()> midAction) {
    if (auto* transitions = Neighbour<ITransitionCanvasManager>())
        transitions->TransitionOnly(std::move(midAction), kMoveHoldSeconds, TransitionType::Scroll,
                                    false);
    else
        midAction();
}

// The order matters. The old room is deactivated while currentRoom_ still points at it, and the
// player is placed before the new room is activated. currentRoom_ is set before OnRoomEnter fires,
// so a listener that asks for CurrentRoom gets the room being entered. The caller must have
// checked the controller, and clears onTransition itself.
void GameManager::EnterRoom(const Room* room, IRoomController& controller) {
    DeactivateCurrentRoom();
    if (auto* placement = Neighbour<IPlayerPlacement>()) placement->RelocatePlayerInto(controller);
    controller.ActivateRoom();
    currentRoom_ = &controller;
    if (auto* hub = EventManager::Instance()) hub->OnRoomEnter.Invoke(room);
}

// ---- next floor

void GameManager::MoveToNextFloor() {
    if (onTransition) return;
    ProgressSave* progress = FindProgress();
    // A saved floor of 2 gives 3. Without progress the floor counts as 0, so the move goes to room
    // 1.
    const int next = (progress ? progress->currentFloorInStage : 0) + 1;
    // The room is looked up before anything moves: an exit past the stage's last built room
    // must not advance the saved floor (a restart would then start in a room that is not there).
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    if (!stage || !stage->GetRoom(next) || !stage->GetRoomController(next)) {
        Log::Error("[GM] Next room not found (floor=", next, ")");
        return;
    }
    // Raised only once the lookup has succeeded, so the early returns above leave no flag behind
    // that would block later exits.
    onTransition = true;
    if (progress) progress->currentFloorInStage = next;
    // Comes after the new floor has been written, so that the chapter manager syncs from the new
    // value and not from the floor being left.
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->SyncFromProgress();
    LeaveSecretRoomState(RoomType::Blessing);
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance()) {
        // Leaving the lobby is where a run begins: from here on the run is continued after a
        // restart of the app and its live state is saved with every checkpoint.
        if (save->Meta() && !save->Meta()->runInProgress)
            save->BeginRun();
        else
            save->SaveCheckpoint(SaveMode::MetaOnly, false);
    }
    CoverMove([this, next] { NextFloorMidpoint(next); });
}

// Looks everything up again by floor number, because the cover may run this later than the check
// in MoveToNextFloor. A missing stage, room or controller all end as a null controller, so one
// test covers the three cases.
void GameManager::NextFloorMidpoint(int floor) {
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    const Room* room = stage ? stage->GetRoom(floor) : nullptr;
    IRoomController* controller = room ? stage->GetRoomController(floor) : nullptr;
    if (!controller) {
        Log::Error("[GM] Next room not found (floor=", floor, ")");
        // The failure path has to clear the flag too, otherwise play would stay paused and each
        // later covered move would be refused.
        onTransition = false;
        return;
    }
    EnterRoom(room, *controller);
    HandleRoomEnterForShopReset(room);
    onTransition = false;
}

void GameManager::HandleRoomEnterForShopReset(const Room* room) {
    if (auto* popups = Neighbour<IPopupCanvasManager>()) popups->ResetShopInventory(room);
}

// ---- side rooms

void GameManager::EnterSecretRoom(RoomType type) {
    if (onTransition) return;
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    if (!stage || !stage->GetSecretRoom(type) || !stage->GetSecretRoomController(type)) {
        Log::Warning("[GM] Secret room of type ", EnumName(type), " not available.");
        return;
    }
    onTransition = true;
    if (ProgressSave* progress = FindProgress()) {
        // currentFloorInStage is left alone, so progress still holds the main floor the player
        // came from. Leaving floor 2 for the side room and then calling MoveToNextFloor leads to
        // floor 3.
        progress->inSecretRoom = true;
        progress->secretRoomType = type;
    }
    RequestCheckpoint(SaveMode::MetaOnly, false);
    CoverMove([this, type] { SecretRoomMidpoint(type); });
}

void GameManager::SecretRoomMidpoint(RoomType type) {
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    const Room* room = stage ? stage->GetSecretRoom(type) : nullptr;
    IRoomController* controller = room ? stage->GetSecretRoomController(type) : nullptr;
    if (!controller) {
        Log::Warning("[GM] Secret room of type ", EnumName(type), " not available.");
    } else {
        // The shop's stock is kept: walking into the side shop must not re-roll it.
        EnterRoom(room, *controller);
    }
    // Reached with or without a controller, so a side room that has gone missing still ends the
    // move and lifts the pause.
    onTransition = false;
}

// ---- stages and chapters

void GameManager::OnStageClear() {
    if (onTransition) return;
    // Stays up through the whole stage or chapter change; the midpoint chosen by
    // HandleLinearStageClear clears it.
    onTransition = true;
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    HandleLinearStageClear(stage ? stage->CurrentStage() : nullptr);
}

// Only a boss stage leads to the next chapter. Any other stage, and also a null one, takes the
// ordinary stage change. The boss branch marks the stage completed before the cover, while the
// other branch leaves that to StageChangeMidpoint, so each path marks it once.
void GameManager::HandleLinearStageClear(const StageData* stageData) {
    if (stageData && stageData->stageType == StageType::Boss) {
        LeaveSecretRoomState(RoomType::Empty);
        ChapterFlow_MarkStageCompleted();
        CoverMove([this] { ChapterChangeMidpoint(); });
        return;
    }
    LeaveSecretRoomState(RoomType::Blessing);
    RequestCheckpoint(SaveMode::MetaOnly, false);
    CoverMove([this] { StageChangeMidpoint(); });
}

// Runs under the cover. The old room is let go before the stage is cleared, the new chapter is
// begun before the checkpoint so that the save contains it, and the saved room is started last.
void GameManager::ChapterChangeMidpoint() {
    DeactivateCurrentRoom();
    if (auto* stage = Neighbour<IStageGenerator>()) stage->Clear();
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (save) {
        SaveLoadDataManager::RunRuntime& run = save->EnsureRuntime();
        // The clamp treats a negative count as 0 before adding one: -1 becomes 1, 0 becomes 1 and
        // 2 becomes 3.
        run.chapterLoop = std::max(0, run.chapterLoop) + 1;
    }
    const ProgressSave* progress = save ? save->Progress() : nullptr;
    // The current chapter is the default, so it is begun again if no next one is found below.
    // Without progress the default is Prison.
    ChapterType chapter = progress ? progress->currentChapter : ChapterType::Prison;
    bool lastChapter = false;
    if (auto* chapters = Neighbour<ILinearChapterManager>()) {
        ChapterType next = ChapterType::None;
        // Both a false result and a next chapter of None count as the end of the sequence. In
        // either case the current chapter is begun again and lastChapter leads to GameClear
        // further down.
        if (chapters->TryGetNextChapter(next) && next != ChapterType::None)
            chapter = next;
        else
            lastChapter = true;
        chapters->BeginChapter(chapter);
    } else {
        Log::Warning("[GameManager] chapter change skipped: no chapter manager in the scene");
    }
    RequestCheckpoint(SaveMode::RuntimeAlways, false);
    StartSavedRoom();
    onTransition = false;
    // The end of the chapter sequence is the end of the game: the loop above has already
    // saved the next loop's start, which the karma shop's reincarnation replaces.
    if (lastChapter) {
        Log::Info("[GameManager] the last chapter is cleared: game clear");
        GameClear();
    }
}

void GameManager::StageChangeMidpoint() {
    DeactivateCurrentRoom();
    if (auto* stage = Neighbour<IStageGenerator>()) stage->Clear();
    if (auto* chapters = Neighbour<ILinearChapterManager>()) {
        // The stage is marked before the advance, while it is still the current one. If the
        // advance fails, only a warning is logged; the saved room is still started and the flag
        // cleared, so the player is not left under a pause.
        chapters->MarkStageCompleted();
        if (!chapters->TryAdvanceStage())
            Log::Warning("[GameManager] Linear flow tried to advance past last stage.");
    }
    StartSavedRoom();
    onTransition = false;
}

void GameManager::SwitchStageFromMapChoice(int linearIndex) {
    LeaveSecretRoomState(RoomType::Blessing);
    RequestCheckpoint(SaveMode::MetaOnly, false);
    // The chapter manager clears the old rooms, so the room they leave is let go first.
    DeactivateCurrentRoom();
    // The room is looked up only after the switch, so that index 0 refers to the chosen stage. The
    // steps below follow EnterRoom without its deactivation, which had to happen before the
    // switch.
    ChapterFlow_SwitchToStage(linearIndex);
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    const Room* room = stage ? stage->GetRoom(0) : nullptr;
    IRoomController* controller = room ? stage->GetRoomController(0) : nullptr;
    if (controller) {
        if (auto* placement = Neighbour<IPlayerPlacement>())
            placement->RelocatePlayerInto(*controller);
        controller->ActivateRoom();
        currentRoom_ = controller;
        if (auto* hub = EventManager::Instance()) hub->OnRoomEnter.Invoke(room);
    } else {
        Log::Error("[GM] room not found (floor=0, secret=False)");
    }
    onTransition = false;
}

void GameManager::StartSavedRoom() {
    if (auto* placement = Neighbour<IPlayerPlacement>())
        placement->StartSavedRoom();
    else
        Log::Info("[GameManager] StartSavedRoom skipped: no player placement in the scene");
}

// ---- defeat

void GameManager::HandlePlayerDefeat(Player*) {
    // The delay needs a routine, which needs an active component; an inactive manager runs the
    // defeat at once. Raising onTransition before the wait keeps floor exits, side rooms and stage
    // clears from starting a move during that second.
    if (isActiveAndEnabled()) {
        onTransition = true;
        StartRoutine(DefeatAfterDelay());
    } else {
        RunDefeat();
    }
}

engine::Routine GameManager::DefeatAfterDelay() {
    co_await engine::WaitForSeconds(kDefeatDelaySeconds);
    RunDefeat();
}

// Raises the flag itself because the path without a delay has not done so. Without a transition
// manager the stage is reset immediately and no confirm is awaited. With one, the flag stays up
// until the result screen has been confirmed and hidden.
void GameManager::RunDefeat() {
    onTransition = true;
    ++defeatCount_;
    PlayGameOverMusic(kGameOverMusicLog);
    auto* transitions = Neighbour<ITransitionCanvasManager>();
    if (!transitions) {
        StageReset();
        onTransition = false;
        return;
    }
    awaitingDefeatConfirm_ = true;
    transitions->ShowResultWithTransition(nullptr, nullptr, [this] {
        awaitingDefeatConfirm_ = false;
        if (auto* t = Neighbour<ITransitionCanvasManager>()) {
            // The reset is the first callback and the release of the flag the second, so play
            // stays paused while the stage is rebuilt.
            t->HideResultWithTransition([this] { StageReset(); }, [this] { onTransition = false; });
        } else {
            // The wipes went away while the result screen was up: finish the defeat here.
            StageReset();
            onTransition = false;
        }
    });
}

// The same stage index with a new layout; the live mirror (inventory, blessings, board) is
// kept, and the player is spawned anew from it in room 0.
void GameManager::StageReset() {
    // These writes must precede SyncFromProgress below, because the chapter manager takes the
    // stage to build from them. The stage index is not touched, which is why the same stage comes
    // back.
    if (ProgressSave* progress = FindProgress()) {
        progress->currentStageData.reset();
        progress->currentFloorInStage = 0;
        progress->inSecretRoom = false;
        progress->secretRoomType = RoomType::Blessing;
        if (progress->linearChapterState) progress->linearChapterState->chapterSeed = 0;
    }
    // The room being left still lists the dead player's cell; it is let go before rebuilding.
    DeactivateCurrentRoom();
    if (auto* placement = Neighbour<IPlayerPlacement>()) placement->DespawnAllPlayers();
    auto* chapters = Neighbour<ILinearChapterManager>();
    if (chapters) chapters->SyncFromProgress();
    if (auto* stage = Neighbour<IStageGenerator>()) {
        stage->Clear();
        // Without a chapter manager or a current stage nothing is built, and the generator stays
        // cleared.
        if (const StageData* current = chapters ? chapters->CurrentStage() : nullptr)
            stage->BuildStageFromSave(*current);
    }
    RequestCheckpoint(SaveMode::MetaOnly, true);
    // Lifts the stop set by the player's death before the new player is started. When the result
    // screen was used, onTransition still holds the pause until its hiding ends.
    onGameStop = false;
    StartSavedRoom();
    PlayGameOverMusic(kGameOverMusicLog);
}

// ---- game clear

void GameManager::GameClear() {
    if (auto* save = SaveLoadDataManager::TryGetInstance()) {
        // Banked before the checkpoint, so that the save written next includes the run's play
        // time.
        save->AccumulateAndClearRuntimePlayTime();
        save->SaveCheckpoint(SaveMode::MetaOnly, true);
    }
    StartRoutine(GameClearRoutine());
}

engine::Routine GameManager::GameClearRoutine() {
    PlayGameOverMusic("[GameManager] 게임오버 BGM 재생 시작");
    co_await engine::WaitForSeconds(kGameClearDelaySeconds);
    // No confirm action is passed, so unlike a defeat, closing this screen resets nothing here.
    if (auto* transitions = Neighbour<ITransitionCanvasManager>())
        transitions->ShowResultWithTransition(nullptr, nullptr, nullptr);
}

// ---- character swap

bool GameManager::TryChangePlayer(PlayerType playerType) {
    if (playerType != PlayerType::Warrior && playerType != PlayerType::Mage &&
        playerType != PlayerType::Archer) {
        Log::Warning("[GameManager] Tried to change to invalid player type ",
                     static_cast<int>(playerType), ".");
        return false;
    }
    // The same type is refused only while a player stands. With Warrior current and no player,
    // asking for Warrior goes on to the placement, which can then bring one in.
    if (GetCharacterByIndex(0) && playerType == currentPlayerType) return false;
    auto* placement = Neighbour<IPlayerPlacement>();
    if (!placement) {
        Log::Warning("[GameManager] Failed to resolve spawn position for player swap.");
        return false;
    }
    // currentPlayerType is not written here; the placement's result goes back to the caller
    // unchanged.
    return placement->TryChangePlayer(playerType);
}

// ---- chapter forwarders

void GameManager::ChapterFlow_BuildBootMap(ChapterType chapterType) {
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->BeginChapter(chapterType);
}

void GameManager::ChapterFlow_BuildFromSave() {
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->BuildFromSave();
}

void GameManager::ChapterFlow_SwitchToStage(int index) {
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->SwitchToStage(index);
}

void GameManager::ChapterFlow_MarkStageCompleted() {
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->MarkStageCompleted();
}

void GameManager::ChapterFlow_BeginNewChapter(ChapterType chapterType, bool /*passageStart*/) {
    if (auto* chapters = Neighbour<ILinearChapterManager>()) chapters->BeginChapter(chapterType);
}
