/*
 * Runs the scene's opening as a single routine that polls once per frame until the world is ready
 * or the timeout passes. Both outcomes continue to the same uncover step, so a failed boot leaves
 * an error in the log and not a screen that stays covered.
 */
#include "core/flow/game_scene_bootstrapper.h"

#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

void GameSceneBootstrapper::Start() {
    StartRoutine(Run());
}

bool GameSceneBootstrapper::WorldReady() const {
    GameManager* game = GameManager::TryGetInstance();
    return Neighbour<IStageGenerator>() && Neighbour<ILinearChapterManager>() &&
           ObjectPoolManager::HasInstance() && game && game->GetCharacterByIndex(0);
}

engine::Routine GameSceneBootstrapper::Run() {
    co_await engine::NextFrame();
    if (GameManager* game = GameManager::Instance()) game->BootIfNeeded();

    // Measured in unscaled time, so the timeout still runs out if game time is slowed or stopped.
    double waitedSince = engine::Time::unscaledTime();
    while (!WorldReady()) {
        if (engine::Time::unscaledTime() - waitedSince >= double(readyTimeoutSeconds)) {
            engine::Log::Error(
                "[GameSceneBootstrapper] the stage, chapter, pools or player 0 "
                "were not ready after ",
                readyTimeoutSeconds, " s; uncovering anyway");
            break;
        }
        co_await engine::NextFrame();
    }
    if (minCoverSeconds > 0) co_await engine::WaitForSeconds(minCoverSeconds);
    if (auto* transitions = Neighbour<ITransitionCanvasManager>())
        transitions->Uncover(transitionType, flip, nullptr);
    // Set even without a transition manager, so it tells that the routine has finished, not that a
    // wipe was played.
    uncovered_ = true;
    engine::Log::Info("[GameSceneBootstrapper] screen uncovered");
}
