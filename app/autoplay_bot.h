#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/util/random.h"

namespace engine {
class NullPlatform;
}
class Grid;

namespace tessera {

// Plays a headless run the way a person would: it looks at the screen's world (where player
// 0 stands and what is on the cells around it) and answers only with key presses of the
// first keyboard scheme (W A S D), which reach the game through the same input actions a
// person's keys do. For now it walks the room, attacks what stands next to it and talks to
// what it meets.
//
// Each decision is one tap: the key goes down for a few frames, comes up, and the bot waits
// for the step or the attack to play out before it looks again. Its choices come from its
// own random source, seeded from the run's seed, so a run stays repeatable without drawing
// from the game's random numbers.
class AutoplayBot {
  public:
    AutoplayBot(engine::Runtime& runtime, engine::NullPlatform& platform, uint32_t seed);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Taps made so far, for the run's summary.
    int taps() const { return taps_; }

    static constexpr double kHoldSeconds = 0.06;  // well below the controller's tap limit
    static constexpr double kThinkSeconds = 0.35;

  private:
    enum class Intent { Attack, Interact, Walk };

    void OnFrame();
    // The direction key to tap and why; none when there is nothing to do.
    std::optional<std::pair<engine::Key, Intent>> Decide(Grid& here);

    engine::Runtime& runtime_;
    engine::NullPlatform& platform_;
    engine::Xorshift128 random_;
    engine::Runtime::HookId hook_ = 0;
    std::optional<engine::Key> held_;
    double releaseAt_ = 0;
    double nextDecisionAt_ = 0;
    int taps_ = 0;
    int walkDirection_ = 0;
    int walkStepsLeft_ = 0;
    // Cells whose feature it has already talked to, so it does not stand there forever.
    std::set<std::pair<int, int>> talkedTo_;
};

}  // namespace tessera
