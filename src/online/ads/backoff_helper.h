#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace engine {
class Component;
}

namespace OutGame::Ads {

// Exponential retry without jitter for one ad controller: each completed retry doubles the
// wait up to the maximum; Reset returns it to the first. The wait runs on the host component
// (scaled game time), which is passed to every call because the timer keeps no hold on it.
class BackoffHelper {
  public:
    static constexpr float kMinimumDelay = 0.1f;

    BackoffHelper(float initialDelaySeconds, float maxDelaySeconds);

    void Retry(engine::Component* host, std::function<void()> action);
    void Cancel(engine::Component* host);
    void Reset(engine::Component* host);
    void Dispose(engine::Component* host);

    float initialDelay() const { return initialDelay_; }
    float maxDelay() const { return maxDelay_; }
    float currentDelay() const { return currentDelay_; }
    bool pending() const { return runningCoroutine_.IsRunning(); }

  private:
    engine::Routine Wait(float seconds, std::function<void()> action);

    float initialDelay_;
    float maxDelay_;
    float currentDelay_;
    engine::RoutineHandle runningCoroutine_;
};

}  // namespace OutGame::Ads
