#pragma once

#include "engine/core/object.h"
#include "engine/core/runtime.h"

class GameSceneBootstrapper;

namespace tessera {

// `--game-clear`: once the game scene has booted and uncovered, clears the game as the end of
// the last chapter does (GameManager::GameClear), so the result screen and the karma shop can
// be reached without playing through every chapter.
class GameClearTrigger {
  public:
    explicit GameClearTrigger(engine::Runtime& runtime);
    ~GameClearTrigger();
    GameClearTrigger(const GameClearTrigger&) = delete;
    GameClearTrigger& operator=(const GameClearTrigger&) = delete;

    bool done() const { return done_; }

  private:
    static constexpr int kSearchEveryFrames = 8;
    void OnFrame();

    engine::Runtime& runtime_;
    engine::Runtime::HookId hook_ = 0;
    engine::Ref<GameSceneBootstrapper> bootstrapper_;
    int framesToSearch_ = 0;
    bool done_ = false;
};

}  // namespace tessera
