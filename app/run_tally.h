#pragma once

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

class EventManager;
class GameManager;
class IRoomController;
class RoomController;

namespace tessera {

// What a run achieved that the game itself keeps no count of, for the run's summary: the
// fights won (a room that turns from not cleared to cleared while it is the current room;
// peaceful rooms and rooms that clear on arrival do not count) and the enemies killed (every
// OnEnemyDied of the event hub). It watches from outside, once a frame, so the game's
// classes carry no bookkeeping that only scripts read.
class RunTally {
  public:
    explicit RunTally(engine::Runtime& runtime);
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    int roomsCleared() const { return roomsCleared_; }
    int enemiesKilled() const { return enemiesKilled_; }

  private:
    // While the hub or the game flow is missing, the scene is searched this often only.
    static constexpr int kSearchEveryFrames = 8;

    void OnFrame();
    void FindGame();
    void WatchCurrentRoom();

    engine::Runtime& runtime_;
    engine::Runtime::HookId hook_ = 0;
    int framesToSearch_ = 0;
    // The hub whose OnEnemyDied is heard, and the game flow whose current room is watched.
    engine::Ref<EventManager> events_;
    engine::HandlerId deathHandler_ = engine::HandlerId::None;
    engine::Ref<GameManager> game_;
    // The current room as of the last frame, and whether it was cleared then.
    const IRoomController* roomSeen_ = nullptr;
    engine::Ref<RoomController> room_;
    bool roomWasCleared_ = true;
    int roomsCleared_ = 0;
    int enemiesKilled_ = 0;
};

}  // namespace tessera
