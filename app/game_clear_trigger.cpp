#include "app/game_clear_trigger.h"

#include "core/flow/game_manager.h"
#include "core/flow/game_scene_bootstrapper.h"
#include "engine/util/log.h"

namespace tessera {

GameClearTrigger::GameClearTrigger(engine::Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

GameClearTrigger::~GameClearTrigger() {
    runtime_.RemoveFrameHook(hook_);
}

void GameClearTrigger::OnFrame() {
    if (done_) return;
    if (!bootstrapper_) {
        if (framesToSearch_-- > 0) return;
        framesToSearch_ = kSearchEveryFrames;
        bootstrapper_ = runtime_.FindFirstObjectByType<GameSceneBootstrapper>();
        if (!bootstrapper_) return;
    }
    if (!bootstrapper_->uncovered()) return;
    GameManager* game = GameManager::TryGetInstance();
    if (!game || game->onTransition || game->InGamePlayPauseCheck()) return;
    done_ = true;
    engine::Log::Info("[App] --game-clear: the game is cleared");
    game->GameClear();
}

}  // namespace tessera
