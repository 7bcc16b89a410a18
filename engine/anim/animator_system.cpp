/*
 * Evaluates animators once a frame through a hook that the system holds from construction to
 * destruction. Registration keeps the list sorted by creation index; each step drops dead
 * references, copies the rest and evaluates from the copy.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime)
    : runtime_(runtime),
      hook_(runtime.AddFrameHook(
          FramePhase::AfterRoutines, [this] { Step(); }, kHookOrder)) {}

AnimatorSystem::~AnimatorSystem() {
    // The hook's lambda captures this, so it must not outlive the system.
    runtime_.RemoveFrameHook(hook_);
}

void AnimatorSystem::Register(Animator& animator) {
    uint64_t index = animator.creationIndex();
    // Finds the first entry with a greater index: with 2, 5 and 9 stored, 7 goes in before 9.
    auto at = std::upper_bound(
        animators_.begin(), animators_.end(), index,
        [](uint64_t value, const Entry& entry) { return value < entry.creationIndex; });
    animators_.insert(at, Entry{index, Ref<Animator>(animator)});
}

size_t AnimatorSystem::animatorCount() const {
    return size_t(std::count_if(animators_.begin(), animators_.end(),
                                [](const Entry& entry) { return bool(entry.animator); }));
}

void AnimatorSystem::Step() {
    std::erase_if(animators_, [](const Entry& entry) { return !entry.animator; });
    // A snapshot: evaluations may wake or destroy animators.
    std::vector<Ref<Animator>> frame;
    frame.reserve(animators_.size());
    for (const Entry& entry : animators_)
        frame.push_back(entry.animator);
    for (const Ref<Animator>& ref : frame) {
        Animator* animator = ref.get();
        // Tested at its turn, not when copied, since an earlier evaluation may have destroyed or
        // disabled it.
        if (!animator || !animator->isActiveAndEnabled()) continue;
        animator->Evaluate(animator->useUnscaledTime ? Time::unscaledDeltaTime()
                                                     : Time::deltaTime());
    }
}

}  // namespace engine
