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
// OnEnemyDied of the event hub), the deepest place the player stood in (chapter loop first,
// then the stage's number, then the floor; side rooms, floor -1, do not count) and the
// defeats. It watches from outside, once a frame, so the game's classes carry no bookkeeping
// that only scripts read.
class RunTally {
  public:
    explicit RunTally(engine::Runtime& runtime);
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    int roomsCleared() const { return roomsCleared_; }
    int enemiesKilled() const { return enemiesKilled_; }
    // The stage's number (1 is the lobby stage) and the floor of the deepest room the player
    // stood in; 0 and 0 before any.
    int deepestStage() const { return deepest_.stage; }
    int deepestFloor() const { return deepest_.floor; }
    int defeats() const { return defeats_; }

  private:
    // While the hub or the game flow is missing, the scene is searched this often only.
    static constexpr int kSearchEveryFrames = 8;

    void OnFrame();
    void FindGame();
    void WatchCurrentRoom();
    void WatchDepth(const RoomController& room);
    void WatchDefeats();

    struct Depth {
        int loop = 0, stage = 0, floor = 0;
        auto operator<=>(const Depth&) const = default;
    };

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
    Depth deepest_;
    int defeats_ = 0;
    // The game flow's own count as last read, and whose it was.
    int defeatsSeen_ = 0;
    const GameManager* defeatsOf_ = nullptr;
};

}  // namespace tessera
