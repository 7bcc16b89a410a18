#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};
}  // namespace detail

// The game clock of the running frame. The runtime advances it once per frame:
// unscaled time comes from the platform (a fixed step when headless), scaled time is
// unscaled time x timeScale.
class Time {
  public:
    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    // Seconds of scaled time since the runtime started, up to the start of this frame.
    static double time() { return state_.time; }
    static double unscaledTime() { return state_.unscaledTime; }
    static float timeScale() { return state_.timeScale; }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0 ? 0 : scale; }
    // Frames begun since the runtime started; the first frame is 1.
    static int64_t frameCount() { return state_.frameCount; }

    // Used by the runtime only.
    static void Reset() { state_ = detail::TimeState{}; }
    static void BeginFrame(double unscaledDelta) {
        state_.frameCount += 1;
        state_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
        state_.deltaTime = state_.unscaledDeltaTime * state_.timeScale;
        state_.unscaledTime += unscaledDelta;
        state_.time += static_cast<double>(state_.deltaTime);
    }

  private:
    static inline detail::TimeState state_{};
};

}  // namespace engine
