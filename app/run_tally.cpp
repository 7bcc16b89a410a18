#include "app/run_tally.h"

#include "app/current_room.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "world/room/room_controller.h"

namespace tessera {

RunTally::RunTally(engine::Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddFrameHook(
        engine::FramePhase::AfterRoutines, [this] { OnFrame(); }, 1000);
}

RunTally::~RunTally() {
    runtime_.RemoveFrameHook(hook_);
    if (EventManager* hub = events_.get()) hub->OnEnemyDied.Remove(deathHandler_);
}

void RunTally::OnFrame() {
    if (!events_ || !game_) FindGame();
    WatchCurrentRoom();
}

void RunTally::FindGame() {
    if (framesToSearch_-- > 0) return;
    framesToSearch_ = kSearchEveryFrames;
    if (!events_) {
        // A new hub (after a scene load) starts without our handler; the old one took its
        // handlers with it.
        if (EventManager* hub = EventManager::TryGetInstance()) {
            events_ = hub;
            deathHandler_ = hub->OnEnemyDied.Add([this] { ++enemiesKilled_; });
        }
    }
    if (!game_) game_ = GameManager::TryGetInstance();
}

void RunTally::WatchCurrentRoom() {
    GameManager* game = game_.get();
    const IRoomController* current = game ? game->CurrentRoom() : nullptr;
    RoomController* room = room_.get();
    if (current != roomSeen_ || !room) {
        // A room seen for the first time counts from its state on arrival: a fight that is
        // already over (or never began) is not a fight won here.
        roomSeen_ = current;
        room = game ? CurrentRoomController(*game) : nullptr;
        room_ = room;
        roomWasCleared_ = !room || room->IsCleared();
        return;
    }
    const bool cleared = room->IsCleared();
    if (cleared && !roomWasCleared_) ++roomsCleared_;
    roomWasCleared_ = cleared;
}

}  // namespace tessera
