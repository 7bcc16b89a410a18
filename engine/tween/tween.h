#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class SequenceTween;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

// One running animation of a value. Game code holds tweens through TweenHandle (or
// Sequence) and never owns one outright: the TweenManager of the runtime keeps a tween
// alive while it plays, handles keep it readable afterwards.
//
// Timing. A tween made during frame N first advances in frame N+1 (the frame step after
// routines), so it ends in the same frame as a WaitForSeconds of its length started
// alongside it. It waits its delay, then captures its start value (so a tween made while
// another still moves the same value starts where that one left it), then plays its
// loops. At the end it writes the exact end value, then runs OnComplete, then OnKill, all
// inside that frame's tween pass.
//
// Lifetime. A tween linked to an object (every transform tween is linked to the object of
// its transform) is killed silently, without callbacks, as soon as that object is
// destroyed, before it touches it again.
class Tween {
  public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // ---- state
    // True from creation until it completes or is killed.
    bool IsActive() const { return state_ == State::Active; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    // True once it ran to its end (also through Kill(true)); false when killed.
    bool IsComplete() const { return state_ == State::Completed; }
    // True while a sequence drives it: the sequence then owns its timing, and Kill, Play
    // and Pause of the part alone are refused.
    bool IsNested() const { return nested_; }
    // One loop, delay excluded, in seconds.
    double Duration() const { return duration_; }
    // All loops (infinity for endless loops), delay excluded.
    double TotalDuration() const;
    // Seconds played since the delay ran out.
    double Elapsed() const;
    int Loops() const { return loops_; }
    const void* target() const { return target_; }

    // ---- control
    // Stops the tween. Without `complete`: where it is, OnKill only. With `complete`: it
    // first jumps to its end state (endless loops: the end of the current loop) as if
    // time had reached it, running what it passes (a sequence's callbacks), then
    // OnComplete, then OnKill. Nothing happens to a tween that is no longer active.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // ---- settings (read when the tween plays; for a part of a sequence, when it is added)
    void SetEase(Ease ease);
    // The curve is shared, not copied: many tweens may use one curve.
    void SetEase(std::shared_ptr<const AnimationCurve> curve);
    void SetDelay(float seconds);
    // count 1 plays once; -1 (or any negative count) loops until killed; 0 counts as 1.
    void SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance with unscaled time (a time scale of 0 does not stop it).
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    bool unscaledTime() const { return unscaled_; }
    // The key that KillAllOf matches. Transform tweens use their transform.
    void SetTarget(const void* target) { target_ = target; }
    // Kill the tween silently once `object` is destroyed.
    void SetLink(const Object& object) { link_ = object.life(); }

    void SetOnComplete(Callback callback) { onComplete_ = std::move(callback); }
    void SetOnKill(Callback callback) { onKill_ = std::move(callback); }
    // After every frame's new value has been written.
    void SetOnUpdate(Callback callback) { onUpdate_ = std::move(callback); }

  protected:
    explicit Tween(double duration);

    // Captures the start value; runs once, when the tween first plays.
    virtual void Startup() {}
    // Writes the value at linear progress `u` (0 start value, 1 end value) of one loop,
    // with the direction of yoyo loops already applied. Subclasses ease it with Eased().
    virtual void Render(float u) = 0;
    // Moves to `position` seconds of all loops (0..TotalDuration). Sequences override it to
    // drive their parts and fire the callbacks they pass.
    virtual void SeekTo(double position, bool fireCallbacks);
    enum class EndKind : uint8_t { Completed, Killed, Silent };
    // Called once, when the tween stops being active, before its own callbacks run.
    virtual void OnEnded(EndKind how) { (void)how; }

    float Eased(float u) const;
    bool LinkAlive() const { return !link_ || link_->alive; }
    bool started() const { return started_; }
    void SetDuration(double seconds) { duration_ = seconds; }
    LoopType loopType() const { return loopType_; }
    void FireUpdate();

  private:
    friend class SequenceTween;
    friend class TweenManager;

    enum class State : uint8_t { Active, Completed, Killed };

    // One frame of a top-level tween: `dt` seconds of its clock.
    void Advance(double dt);
    // Ends as completed: state, OnEnded, OnComplete, OnKill.
    void Finish();
    void EndKilled();
    void EndSilently();
    // The position Kill(true) jumps to.
    double CompletionPosition() const;

    double duration_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;  // delay included
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve_;
    State state_ = State::Active;
    bool paused_ = false;
    bool unscaled_ = false;
    bool started_ = false;
    bool nested_ = false;
    SequenceTween* parent_ = nullptr;  // cleared when the sequence goes away
    int64_t createdFrame_ = 0;
    const void* target_ = nullptr;
    std::shared_ptr<const LifeState> link_;
    Callback onComplete_;
    Callback onKill_;
    Callback onUpdate_;
};

class TweenHandle;
// `co_await WaitForCompletion(handle);` inside a routine: resumes at the end of the frame
// in which the tween completes or is killed (after LateUpdate, in the end-of-frame pass),
// or goes straight on when it is already over. An empty handle counts as over.
Routine WaitForCompletion(TweenHandle tween);

// The fluent face of a tween, shared by TweenHandle and Sequence: setters return the
// handle for chaining. Every call on an empty handle does nothing.
template <class Self>
class TweenControls {
  public:
    Tween* get() const { return tween_.get(); }
    const std::shared_ptr<Tween>& shared() const { return tween_; }
    explicit operator bool() const { return tween_ != nullptr; }
    bool operator==(const TweenControls& other) const { return tween_ == other.tween_; }

    bool IsActive() const { return tween_ && tween_->IsActive(); }
    bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
    bool IsComplete() const { return tween_ && tween_->IsComplete(); }

    void Kill(bool complete = false) const {
        // Held here: an OnKill that drops the last handle must not free the tween under us.
        if (auto keep = tween_) keep->Kill(complete);
    }
    void Pause() const {
        if (tween_) tween_->Pause();
    }
    void Play() const {
        if (tween_) tween_->Play();
    }
    // `co_await handle.AwaitCompletion();` (see WaitForCompletion).
    Routine AwaitCompletion() const;

    Self& SetEase(Ease ease) {
        return Apply([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetEase(const AnimationCurve& curve) {
        return SetEase(std::make_shared<const AnimationCurve>(curve));
    }
    Self& SetEase(std::shared_ptr<const AnimationCurve> curve) {
        return Apply([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    Self& SetDelay(float seconds) {
        return Apply([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Apply([&](Tween& t) { t.SetLoops(count, type); });
    }
    Self& SetUnscaledTime(bool unscaled = true) {
        return Apply([&](Tween& t) { t.SetUnscaledTime(unscaled); });
    }
    Self& SetTarget(const void* target) {
        return Apply([&](Tween& t) { t.SetTarget(target); });
    }
    Self& SetLink(const Object& object) {
        return Apply([&](Tween& t) { t.SetLink(object); });
    }
    Self& OnComplete(Tween::Callback fn) {
        return Apply([&](Tween& t) { t.SetOnComplete(std::move(fn)); });
    }
    Self& OnKill(Tween::Callback fn) {
        return Apply([&](Tween& t) { t.SetOnKill(std::move(fn)); });
    }
    Self& OnUpdate(Tween::Callback fn) {
        return Apply([&](Tween& t) { t.SetOnUpdate(std::move(fn)); });
    }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    template <class Fn>
    Self& Apply(Fn&& fn) {
        if (tween_) fn(*tween_);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<Tween> tween_;
};

// A shared handle to any tween, sequences included. Copies refer to the same tween.
class TweenHandle : public TweenControls<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : TweenControls(std::move(tween)) {}
    // A sequence is a tween too: it can be stored, awaited or nested as one.
    template <class Other>
    TweenHandle(const TweenControls<Other>& other) : TweenControls(other.shared()) {}
    Tween* operator->() const { return tween_.get(); }
};

template <class Self>
Routine TweenControls<Self>::AwaitCompletion() const {
    return WaitForCompletion(TweenHandle(tween_));
}

}  // namespace engine
