/*
 * Keeps a list of top-level tweens and steps them once per frame through a runtime hook. Callbacks
 * run inside these loops and may add or kill tweens, so the loops go by index and passDepth_ holds
 * back removal until the outermost one is done. Ended and nested tweens can therefore sit in the
 * list for a while, and each method skips them.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(&runtime) {
    hook_ = runtime.AddFrameHook(
        FramePhase::AfterRoutines,
        [this] { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }, kHookOrder);
}

TweenManager::~TweenManager() {
    runtime_->RemoveFrameHook(hook_);
    for (const auto& t : tweens_)
        if (t->IsActive() && !t->nested_) t->EndSilently();
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    // Stamped again here, so the wait for the next frame counts from joining the list, not from
    // construction.
    tween->createdFrame_ = Time::frameCount();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    const int64_t frame = Time::frameCount();
    passDepth_ += 1;
    // Tweens made during the pass (by callbacks) are appended and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Points at the tween, not into the vector, so it stays valid when a callback's Add makes
        // tweens_ reallocate.
        Tween* t = tweens_[i].get();
        if (!t->IsActive() || t->nested_ || t->createdFrame_ >= frame) continue;
        // The list's own reference holds it through the call, even when a callback drops
        // every other one: nothing leaves the list while a pass runs (Compact waits).
        t->Advance(double(t->unscaled_ ? unscaledDeltaTime : deltaTime));
    }
    passDepth_ -= 1;
    Compact();
}

int TweenManager::KillAllOf(const void* target, bool complete) {
    // Tweens without a target hold null too, so a null key would otherwise match them all.
    if (!target) return 0;
    int killed = 0;
    passDepth_ += 1;
    // The size is read again at each step, unlike in Advance: a matching tween that a callback
    // adds meanwhile is killed and counted as well.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->target_ != target || !tweens_[i]->IsActive() || tweens_[i]->nested_)
            continue;
        std::shared_ptr<Tween> keep = tweens_[i];
        keep->Kill(complete);
        ++killed;
    }
    passDepth_ -= 1;
    Compact();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    passDepth_ += 1;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->IsActive() || tweens_[i]->nested_) continue;
        std::shared_ptr<Tween> keep = tweens_[i];
        keep->Kill(complete);
        ++killed;
    }
    passDepth_ -= 1;
    Compact();
    return killed;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->IsActive() && !t->nested_;
    }));
}

void TweenManager::Compact() {
    // If a callback in Advance calls KillAllOf, the depth goes from 1 to 2 and back to 1, so that
    // call's Compact does nothing. Advance then reaches 0 and erases for both.
    if (passDepth_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->nested_; });
}

}  // namespace engine
