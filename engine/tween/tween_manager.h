#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class Tween;

// Runs every top-level tween of one runtime (parts of sequences are run by their
// sequence). Get it with runtime.Service<TweenManager>(); the tween factories do. It
// advances tweens in frame step 5 after routines resumed (AfterRoutines, hook order 0,
// before animators), with the frame's scaled delta time, or the unscaled one for tweens
// that ask for it, in the order the tweens were made.
class TweenManager final : public RuntimeService {
  public:
    static constexpr int kHookOrder = 0;

    explicit TweenManager(Runtime& runtime);
    // Ends every tween silently: handles that outlive the runtime read as inactive.
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a newly made tween; it plays from the next frame on.
    void Add(std::shared_ptr<Tween> tween);

    // Kills every active top-level tween whose target is `target` (see Tween::Kill);
    // returns how many. A null target matches nothing.
    int KillAllOf(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Top-level tweens still active (parts of sequences are not counted).
    size_t ActiveCount() const;

    // One tween pass with the given clocks. The frame hook calls it; benchmarks may too.
    void Advance(float deltaTime, float unscaledDeltaTime);

  private:
    void Compact();

    Runtime* runtime_;
    Runtime::HookId hook_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int passDepth_ = 0;
};

}  // namespace engine
