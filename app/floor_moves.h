#pragma once

#include "engine/core/object.h"
#include "engine/core/runtime.h"

class GameManager;
class GameSceneBootstrapper;
class RoomController;

namespace tessera {

// `--floor N`: once the game scene has booted and uncovered, takes the game flow's move to
// the next floor N times, as N exits taken in turn would. Each move starts only after the
// previous one has finished (its midpoint has put the player in the new room and the flow's
// transition flag is clear again), so moves that cover the screen for a while work the same.
// A stage shorter than N stops at its last floor with a warning.
class FloorMoves {
  public:
    FloorMoves(engine::Runtime& runtime, int moves);
    ~FloorMoves();
    FloorMoves(const FloorMoves&) = delete;
    FloorMoves& operator=(const FloorMoves&) = delete;

    int movesMade() const { return made_; }
    bool done() const { return step_ == Step::Done; }

  private:
    enum class Step { WaitingForBoot, Ready, Moving, Done };
    // While the game scene is not there yet, it is searched this often only.
    static constexpr int kSearchEveryFrames = 8;

    void OnFrame();
    void WaitForBoot();
    void StartMove(GameManager& game);
    void FinishMove(GameManager& game);
    void Stop(const char* why, int floor);

    engine::Runtime& runtime_;
    engine::Runtime::HookId hook_ = 0;
    int wanted_ = 0;
    int made_ = 0;
    Step step_ = Step::WaitingForBoot;
    int framesToSearch_ = 0;
    engine::Ref<GameSceneBootstrapper> bootstrapper_;
    engine::Ref<GameManager> game_;
    // The room the move started from and the floor it is to reach.
    const void* leftRoom_ = nullptr;
    int targetFloor_ = 0;
};

}  // namespace tessera
