/*
 * Waits in a coroutine, runs the callback if there is one, then destroys the component.
 */
#include "combat/execution/delayed_activation.h"

#include "engine/core/runtime.h"

void DelayedActivation::Setup(float delay, std::function<void()> onActivate) {
    StartRoutine(Run(delay, std::move(onActivate)));
}

// Both parameters are taken by value, so they live on in the coroutine across the wait.
engine::Routine DelayedActivation::Run(float delay, std::function<void()> onActivate) {
    co_await engine::WaitForSeconds(delay);
    if (onActivate) onActivate();
    engine::Destroy(this);
}
