#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

class Animator;

// Advances every animator of one runtime once a frame, in the AfterRoutines phase after
// the tweens, so animation events see this frame's routine and tween results and
// LateUpdate sees this frame's animation. Animators register themselves when they wake;
// each frame the active and enabled ones are evaluated in creation order with the
// frame's scaled delta (unscaled for those that ask). One woken during the pass (by an
// animation event, say) starts with the next frame.
class AnimatorSystem : public RuntimeService {
  public:
    static constexpr int kHookOrder = 100;

    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Register(Animator& animator);
    // Live animators known to the system, active or not.
    size_t animatorCount() const;

  private:
    struct Entry {
        uint64_t creationIndex;
        Ref<Animator> animator;
    };

    void Step();

    Runtime& runtime_;
    Runtime::HookId hook_;
    std::vector<Entry> animators_;  // ascending creation index
};

}  // namespace engine
