/*
 * Turns clock time into a position within a tween's loops and carries the tween to its end.
 * Advance adds frame time to elapsed_, takes off the delay and passes the position to SeekTo,
 * which captures the start value on first use and calls Render with a progress from 0 to 1.
 * Advance and Kill finish through one of three endings, which set the state before they run a
 * callback. A callback may kill the tween or destroy its linked object, so both methods check
 * state and link again after SeekTo.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/util/log.h"

namespace engine {

Tween::Tween(double duration)
    : duration_(std::max(0.0, duration)), createdFrame_(Time::frameCount()) {}

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

double Tween::Elapsed() const {
    return std::max(0.0, elapsed_ - delay_);
}

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers curve_ to ease_, so a curve left in place would hide the new ease.
    curve_.reset();
}

void Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    curve_ = std::move(curve);
}

void Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0, double(seconds));
}

void Tween::SetLoops(int count, LoopType type) {
    // SeekTo takes loops_ - 1 as the last loop, so a finite count has to be at least 1.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
}

float Tween::Eased(float u) const {
    return curve_ ? curve_->EvaluateNormalized(u) : EvaluateEase(ease_, u);
}

void Tween::FireUpdate() {
    if (onUpdate_) onUpdate_();
}

void Tween::SeekTo(double position, bool fireCallbacks) {
    if (!LinkAlive()) return;
    if (!started_) {
        started_ = true;
        Startup();
    }
    int64_t loop = 0;
    double local = duration_;
    // The end is handled apart because floor would step one loop too far: with duration 0.5 and 2
    // restart loops, position 1.0 would give loop 2 at local 0, the start value. Loop 1 at its
    // full length gives the end value.
    if (loops_ >= 0 && position >= TotalDuration()) {
        loop = loops_ - 1;
    } else if (duration_ > 0) {
        loop = static_cast<int64_t>(std::floor(position / duration_));
        local = position - static_cast<double>(loop) * duration_;
    }
    double u = duration_ > 0 ? std::clamp(local / duration_, 0.0, 1.0) : 1.0;
    // With duration 0.5 and 2 yoyo loops, position 0.6 is loop 1, local 0.1, u 0.2, flipped to
    // 0.8. At position 1.0 u flips from 1 to 0, so the tween ends on its start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) u = 1 - u;
    Render(static_cast<float>(u));
    if (fireCallbacks) FireUpdate();
}

void Tween::Advance(double dt) {
    if (state_ != State::Active) return;
    // Checked before the pause, so a paused tween still ends once its object is destroyed.
    if (!LinkAlive()) {
        EndSilently();
        return;
    }
    if (paused_) return;
    elapsed_ += dt;
    if (elapsed_ < delay_) return;
    // Time beyond the delay counts as play: with a delay of 0.25 and elapsed_ at 0.3, the first
    // position is 0.05.
    double position = elapsed_ - delay_;
    bool reachedEnd = loops_ >= 0 && position >= TotalDuration();
    SeekTo(reachedEnd ? TotalDuration() : position, true);
    if (state_ != State::Active) return;  // a callback killed it
    if (!LinkAlive()) {
        EndSilently();
        return;
    }
    if (reachedEnd) Finish();
}

double Tween::CompletionPosition() const {
    if (loops_ >= 0) return TotalDuration();
    double position = Elapsed();
    if (duration_ <= 0) return position;
    return (std::floor(position / duration_) + 1) * duration_;
}

void Tween::Kill(bool complete) {
    if (state_ != State::Active) return;
    if (nested_) {
        Log::Warning(
            "[Tween] a tween inside a sequence cannot be killed on its own; kill the "
            "sequence");
        return;
    }
    if (!LinkAlive()) {
        EndSilently();
        return;
    }
    if (!complete) {
        EndKilled();
        return;
    }
    double end = CompletionPosition();
    // Set before SeekTo, so a callback that reads Elapsed sees the position jumped to.
    elapsed_ = delay_ + end;
    SeekTo(end, true);
    if (state_ != State::Active) return;
    if (!LinkAlive()) {
        EndSilently();
        return;
    }
    Finish();
}

void Tween::Pause() {
    if (nested_) {
        Log::Warning("[Tween] a tween inside a sequence cannot be paused on its own");
        return;
    }
    paused_ = true;
}

void Tween::Play() {
    if (nested_) {
        Log::Warning("[Tween] a tween inside a sequence cannot be played on its own");
        return;
    }
    paused_ = false;
}

void Tween::Finish() {
    // With the state changed first, a Kill made from OnEnded or a callback returns at its first
    // check.
    state_ = State::Completed;
    OnEnded(EndKind::Completed);
    // Taken out before running: each fires once, and a callback may set new ones or drop
    // the last handle to this tween's captures.
    Callback complete = std::move(onComplete_);
    Callback kill = std::move(onKill_);
    onUpdate_ = nullptr;
    if (complete) complete();
    if (kill) kill();
}

void Tween::EndKilled() {
    state_ = State::Killed;
    OnEnded(EndKind::Killed);
    Callback kill = std::move(onKill_);
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    if (kill) kill();
}

void Tween::EndSilently() {
    state_ = State::Killed;
    OnEnded(EndKind::Silent);
    onComplete_ = nullptr;
    onKill_ = nullptr;
    onUpdate_ = nullptr;
}

// ---- awaiting ---------------------------------------------------------------------------

// Polled at the end of each frame rather than at the next routine pass: tweens advance
// after routines resume, so a routine waiting on a tween that ends in frame N could not
// run again before frame N+1 otherwise.
Routine WaitForCompletion(TweenHandle tween) {
    // The handle is taken by value, so the suspended routine itself keeps the tween readable until
    // the loop ends.
    while (tween.IsActive())
        co_await WaitForEndOfFrame();
}

}  // namespace engine
