#include "app/floor_moves.h"

#include "app/current_room.h"
#include "core/flow/game_manager.h"
#include "core/flow/game_scene_bootstrapper.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

namespace tessera {

namespace {

// The floor of the room the player is in; -1 between rooms.
int CurrentFloor(const GameManager& game) {
    RoomController* room = CurrentRoomController(game);
    return room && room->roomData ? room->roomData->floor : -1;
}

}  // namespace

FloorMoves::FloorMoves(engine::Runtime& runtime, int moves) : runtime_(runtime), wanted_(moves) {
    if (wanted_ <= 0) step_ = Step::Done;
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

FloorMoves::~FloorMoves() {
    runtime_.RemoveFrameHook(hook_);
}

void FloorMoves::OnFrame() {
    switch (step_) {
        case Step::WaitingForBoot:
            WaitForBoot();
            return;
        case Step::Ready:
        case Step::Moving: {
            GameManager* game = game_.get();
            if (!game) {
                engine::Log::Warning("[App] --floor ", wanted_, ": the game flow went away after ",
                                     made_, " moves");
                step_ = Step::Done;
                return;
            }
            // Either way the flow must be out of its last transition first.
            if (game->onTransition) return;
            if (step_ == Step::Ready)
                StartMove(*game);
            else
                FinishMove(*game);
            return;
        }
        case Step::Done:
            return;
    }
}

void FloorMoves::WaitForBoot() {
    if (!bootstrapper_) {
        if (framesToSearch_-- > 0) return;
        framesToSearch_ = kSearchEveryFrames;
        bootstrapper_ = runtime_.FindFirstObjectByType<GameSceneBootstrapper>();
        if (!bootstrapper_) return;
    }
    if (!bootstrapper_->uncovered()) return;
    game_ = GameManager::TryGetInstance();
    if (!game_ || CurrentFloor(*game_) < 0) return;
    step_ = Step::Ready;
}

void FloorMoves::StartMove(GameManager& game) {
    if (made_ >= wanted_) {
        step_ = Step::Done;
        return;
    }
    const int floor = CurrentFloor(game);
    if (floor < 0) return;
    IStageGenerator* stage = Neighbour<IStageGenerator>();
    if (!stage || !stage->GetRoom(floor + 1)) {
        Stop("the stage has no further floor", floor);
        return;
    }
    leftRoom_ = game.CurrentRoom();
    targetFloor_ = floor + 1;
    step_ = Step::Moving;
    game.MoveToNextFloor();
    // A move without a covering wipe is over at once; the next frame takes the next one.
}

void FloorMoves::FinishMove(GameManager& game) {
    if (game.CurrentRoom() == leftRoom_ || CurrentFloor(game) != targetFloor_) {
        Stop("the move to the next floor did not arrive", CurrentFloor(game));
        return;
    }
    ++made_;
    step_ = made_ >= wanted_ ? Step::Done : Step::Ready;
}

void FloorMoves::Stop(const char* why, int floor) {
    engine::Log::Warning("[App] --floor ", wanted_, ": ", why, "; stopped on floor ", floor,
                         " after ", made_, made_ == 1 ? " move" : " moves");
    step_ = Step::Done;
}

}  // namespace tessera
