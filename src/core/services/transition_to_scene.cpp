/*
 * Builds a scene change from a single TransitionOnly wipe: both callbacks and the load run in
 * order inside its midpoint action, so holdSeconds passes after the load and keepCovered has no
 * effect.
 */
#include "core/services/neighbours.h"
#include "engine/core/runtime.h"

void ITransitionCanvasManager::TransitionToScene(TransitionType type, const std::string& sceneName,
                                                 float holdSeconds, bool flip,
                                                 std::function<void()> beforeActivate,
                                                 std::function<void()> afterActivate,
                                                 bool keepCovered) {
    (void)keepCovered;
    // Captured by value, since a wipe waiting behind another runs this after the call has
    // returned.
    TransitionOnly(
        [sceneName, before = std::move(beforeActivate), after = std::move(afterActivate)] {
            if (before) before();
            engine::Runtime::Current().LoadScene(sceneName);
            if (after) after();
        },
        holdSeconds, type, flip);
}
