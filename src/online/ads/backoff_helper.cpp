/*
 * Runs one delayed action at a time on a host component and lengthens the delay after each one
 * that runs.
 */
#include "online/ads/backoff_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"

namespace OutGame::Ads {

BackoffHelper::BackoffHelper(float initialDelaySeconds, float maxDelaySeconds) {
    // NaN reads as the smallest delay.
    initialDelay_ = std::isnan(initialDelaySeconds) ? kMinimumDelay
                                                    : std::max(kMinimumDelay, initialDelaySeconds);
    maxDelay_ =
        std::isnan(maxDelaySeconds) ? initialDelay_ : std::max(initialDelay_, maxDelaySeconds);
    currentDelay_ = initialDelay_;
}

// A retry still waiting is replaced, not queued, and the delay is the one current at this call.
void BackoffHelper::Retry(engine::Component* host, std::function<void()> action) {
    if (!host || !action) return;
    Cancel(host);
    runningCoroutine_ = host->StartRoutine(Wait(currentDelay_, std::move(action)));
}

engine::Routine BackoffHelper::Wait(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the action runs, because the action may call Cancel or Retry, which would
    // otherwise stop the routine they are running in.
    runningCoroutine_ = {};
    action();
    // With delays of 1 and 30 the waits go 1, 2, 4, 8, 16, 30, 30. A cancelled wait never gets
    // here and leaves the delay as it was.
    currentDelay_ = std::min(currentDelay_ * 2, maxDelay_);
}

void BackoffHelper::Cancel(engine::Component* host) {
    if (!host || !runningCoroutine_.IsRunning()) return;
    host->StopRoutine(runningCoroutine_);
    runningCoroutine_ = {};
}

void BackoffHelper::Reset(engine::Component* host) {
    Cancel(host);
    currentDelay_ = initialDelay_;
}

void BackoffHelper::Dispose(engine::Component* host) {
    Cancel(host);
}

}  // namespace OutGame::Ads
