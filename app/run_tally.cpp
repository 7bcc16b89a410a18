#include "app/run_tally.h"

#include <algorithm>

#include "app/current_room.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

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
    WatchDefeats();
}

void RunTally::WatchDefeats() {
    const GameManager* game = game_.get();
    if (!game) return;
    if (game != defeatsOf_) {
        defeatsOf_ = game;
        defeatsSeen_ = 0;
    }
    const int count = game->defeatCount();
    if (count > defeatsSeen_) defeats_ += count - defeatsSeen_;
    defeatsSeen_ = count;
}

void RunTally::WatchDepth(const RoomController& room) {
    const Room* data = room.roomData;
    const LinearChapterManager* chapters = LinearChapterManager::TryGetInstance();
    const StageData* stage = chapters ? chapters->CurrentStage() : nullptr;
    if (!data || data->floor < 0 || !stage) return;
    Depth here{0, stage->stageNumber, data->floor};
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        here.loop = std::max(0, save->EnsureRuntime().chapterLoop);
    if (deepest_ < here) deepest_ = here;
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
        if (room) WatchDepth(*room);
        return;
    }
    // A stage's rebuilt room may take the old one's place: the depth is read every frame.
    WatchDepth(*room);
    const bool cleared = room->IsCleared();
    if (cleared && !roomWasCleared_) ++roomsCleared_;
    roomWasCleared_ = cleared;
}

}  // namespace tessera
