/*
 * Plays tweens and callbacks along one timeline, itself a tween that the TweenManager holds. The
 * Sequence handle's methods place parts before playback starts; each part gets a start and a span,
 * and the timeline grows to cover it. SeekTo then splits a position into loops, and MoveInPass
 * seeks the parts the position has reached within a loop. BeginPass and Rewind reset the parts
 * between loops and on a jump back, and OnEnded passes the sequence's end on to them.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

namespace engine {

// The timeline behind a Sequence handle.
class SequenceTween final : public Tween {
  public:
    SequenceTween() : Tween(0) {}
    // Handles can keep a part alive longer than its sequence, so its plain parent pointer must be
    // cleared.
    ~SequenceTween() override {
        for (Element& e : elements_)
            if (e.tween) e.tween->parent_ = nullptr;
    }

    // Where Join places the next part.
    double joinPoint = 0;

    // Refusing additions after the start also keeps `elements_` unchanged while MoveInPass
    // iterates over it and runs callbacks.
    bool CanAdd(const char* what) const {
        if (started()) {
            Log::Warning("[Tween] ", what, " ignored: the sequence has already started playing");
            return false;
        }
        return true;
    }

    // The null check comes first because the later checks read the child. The last one walks up
    // the parents from this sequence, so a sequence can be added neither to itself nor to one
    // nested inside it.
    bool Accepts(const std::shared_ptr<Tween>& child) const {
        if (!CanAdd("adding a tween")) return false;
        const char* problem = nullptr;
        if (!child) {
            problem = "the handle is empty";
        } else if (child->nested_) {
            problem = "it is already part of a sequence";
        } else if (!child->IsActive()) {
            problem = "it has already completed or been killed";
        } else if (child->started_ || child->elapsed_ > 0) {
            problem = "it has already started playing";
        } else {
            for (const Tween* t = this; t; t = t->parent_)
                if (t == child.get()) problem = "the sequence would contain itself";
        }
        if (problem) Log::Warning("[Tween] tween not added to the sequence: ", problem);
        return problem == nullptr;
    }

    void Place(double at, std::shared_ptr<Tween> child) {
        // The span must be finite, since the timeline's duration is stretched to cover it.
        if (child->loops_ < 0) {
            Log::Warning("[Tween] an endless tween inside a sequence plays one loop");
            child->loops_ = 1;
        }
        child->nested_ = true;
        child->parent_ = this;
        // The part's delay becomes part of its start and is then cleared, so it is not waited for
        // twice. Placed at 2 with a delay of 0.5 and a span of 1, a part starts at 2.5 and the
        // timeline lasts at least 3.5 seconds.
        double start = std::max(0.0, at) + child->delay_;
        child->delay_ = 0;
        Element e;
        e.start = start;
        e.span = child->TotalDuration();
        e.tween = std::move(child);
        SetDuration(std::max(Duration(), e.start + e.span));
        Insert(std::move(e));
    }

    void PlaceCallback(double at, Callback callback) {
        Element e;
        e.start = std::max(0.0, at);
        e.callback = std::move(callback);
        // A callback beyond the end lengthens the timeline: one at 3 seconds makes a 2-second
        // sequence last 3.
        SetDuration(std::max(Duration(), e.start));
        Insert(std::move(e));
    }

    void Extend(double seconds) { SetDuration(Duration() + std::max(0.0, seconds)); }

  protected:
    void Render(float u) override { (void)u; }
    void SeekTo(double position, bool fireCallbacks) override;
    void OnEnded(EndKind how) override;

  private:
    struct Element {
        double start = 0;
        double span = 0;               // 0 for a callback
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
        bool done = false;  // reached its far end in the current loop (callback: fired)
    };

    void Insert(Element e) {
        // The upper bound puts a new part after those with the same start, so equal starts play in
        // the order of adding.
        auto at = std::upper_bound(elements_.begin(), elements_.end(), e.start,
                                   [](double s, const Element& x) { return s < x.start; });
        elements_.insert(at, std::move(e));
    }
    // Loops count from 0, so a yoyo plays 0, 2, 4 forwards and 1, 3, 5 backwards.
    bool Backward() const { return loopType() == LoopType::Yoyo && pass_ % 2 == 1; }
    void MoveInPass(double local, bool fire);
    void BeginPass(int64_t index);
    void Rewind();

    std::vector<Element> elements_;  // by start time, then by order of adding
    int64_t pass_ = 0;               // the loop being played
    double passLocal_ = 0;           // seconds into it
    bool passPlayed_ = false;        // zero-length timelines: the current loop was played
};

// `position` counts seconds across all loops, not within one. With a length of 2 and three loops,
// position 5 is one second into loop 2.
void SequenceTween::SeekTo(double position, bool fire) {
    if (!LinkAlive()) return;
    if (!started_) {
        started_ = true;
        pass_ = 0;
        passLocal_ = 0;
        passPlayed_ = false;
    }
    const double length = Duration();
    const bool finite = Loops() >= 0;

    if (length <= 0) {
        // Nothing to wait for: each seek plays the remaining loops at once, or one loop of an
        // endless sequence so a frame never spins forever.
        do {
            // `passLocal_` stays 0 on an empty timeline, so this flag alone tells a loop already
            // played from a fresh one. Three loops play as 0, 1, 2, and then the break ends the
            // run.
            if (passPlayed_) {
                if (finite && pass_ >= Loops() - 1) break;
                BeginPass(pass_ + 1);
            }
            MoveInPass(0, fire);
            passPlayed_ = true;
        } while (finite && IsActive());
        if (fire && IsActive()) FireUpdate();
        return;
    }

    double current = static_cast<double>(pass_) * length + passLocal_;
    if (position < current) {
        // Only a parent sequence that restarts or plays backwards moves a part back: replay
        // from the start without callbacks.
        Rewind();
        fire = false;
    }
    // Each loop passed over is played to its far end before the next begins, so a long step skips
    // no part or callback. From the start to position 5 with length 2, this moves to 2, 2 and then
    // 1. The last loop clamps instead of starting another.
    while (IsActive()) {
        double passStart = static_cast<double>(pass_) * length;
        bool lastPass = finite && pass_ >= Loops() - 1;
        if (lastPass || position < passStart + length) {
            MoveInPass(std::clamp(position - passStart, 0.0, length), fire);
            break;
        }
        MoveInPass(length, fire);
        // A callback may have ended the sequence, and BeginPass must not reset the parts after
        // that.
        if (!IsActive()) return;
        BeginPass(pass_ + 1);
    }
    if (fire && IsActive()) FireUpdate();
}

void SequenceTween::MoveInPass(double local, bool fire) {
    passLocal_ = local;
    const double length = Duration();
    if (!Backward()) {
        const double p = local;
        for (Element& e : elements_) {
            // Parts already finished in this loop are left alone, so they cannot overwrite a value
            // that a later part now drives.
            if (e.done || p < e.start) continue;
            if (!e.tween) {
                e.done = true;
                if (fire && e.callback) e.callback();
            } else if (!e.tween->LinkAlive()) {
                e.done = true;  // its object is gone: the part drops out
            } else {
                // Capped at the span, so a step beyond the part's end still lands on its end
                // value.
                e.tween->SeekTo(std::min(p - e.start, e.span), fire);
                if (p >= e.start + e.span) {
                    e.done = true;
                    // Called from here because the part stays active: its state changes only in
                    // OnEnded, which lets later loops play it again.
                    if (fire && e.tween->onComplete_) e.tween->onComplete_();
                }
            }
            if (!IsActive()) return;
        }
    } else {
        // Mirrors the time: with a length of 4, one second into a backward loop is timeline
        // position 3. Parts are visited in reverse, and each one joins in once the position has
        // come down to its end.
        const double p = length - local;
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
            Element& e = *it;
            if (e.done || p > e.start + e.span) continue;
            if (!e.tween) {
                e.done = true;
                if (fire && e.callback) e.callback();
            } else {
                e.tween->SeekTo(std::max(p - e.start, 0.0), fire);
                // Going backwards, the far end of a part is its start.
                if (p <= e.start) e.done = true;
            }
            if (!IsActive()) return;
        }
    }
}

void SequenceTween::BeginPass(int64_t index) {
    pass_ = index;
    passLocal_ = 0;
    passPlayed_ = false;
    for (Element& e : elements_)
        e.done = false;
    // Other loop types carry on from the values the last loop left; Restart puts each started part
    // back to its beginning, without callbacks.
    if (loopType() != LoopType::Restart) return;
    // Last part first, so that of two parts on one value the earlier one's start wins.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->tween && it->tween->started_) it->tween->SeekTo(0, false);
}

// Resets the parts whatever the loop type, unlike BeginPass, because playback resumes at loop 0,
// which runs forwards.
void SequenceTween::Rewind() {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->tween && it->tween->started_) it->tween->SeekTo(0, false);
    pass_ = 0;
    passLocal_ = 0;
    passPlayed_ = false;
    for (Element& e : elements_)
        e.done = false;
}

void SequenceTween::OnEnded(EndKind how) {
    for (Element& e : elements_) {
        if (!e.tween || !e.tween->IsActive()) continue;
        Tween& part = *e.tween;
        // The state is set before the part's own OnEnded, which for a nested sequence ends its
        // parts in turn.
        part.state_ = how == EndKind::Completed ? State::Completed : State::Killed;
        part.OnEnded(how);
        // The kill callback is moved out and the others are cleared before it runs, so the part
        // holds none of them by then. It runs on completion too, but not on a silent end or when
        // the part's link is dead.
        Callback kill = std::move(part.onKill_);
        part.onComplete_ = nullptr;
        part.onUpdate_ = nullptr;
        if (how != EndKind::Silent && part.LinkAlive() && kill) kill();
    }
}

// ---- handle -----------------------------------------------------------------------------

Sequence Sequence::Create() {
    auto timeline = std::make_shared<SequenceTween>();
    Runtime::Current().Service<TweenManager>().Add(timeline);
    return Sequence(std::move(timeline));
}

// An empty handle gives null, which each caller checks before use.
SequenceTween* Sequence::sequence() const {
    return static_cast<SequenceTween*>(tween_.get());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    SequenceTween* s = sequence();
    if (s && s->Accepts(tween.shared())) {
        // Saved before Place lengthens the timeline, so that Join starts with this tween and not
        // after it. After appending 1 second and then 2 seconds, a joined tween starts at 1.
        s->joinPoint = s->Duration();
        s->Place(s->joinPoint, tween.shared());
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    SequenceTween* s = sequence();
    if (s && s->Accepts(tween.shared())) s->Place(s->joinPoint, tween.shared());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    SequenceTween* s = sequence();
    if (s && s->Accepts(tween.shared())) {
        // Moves the join point too, so a following Join starts with the inserted tween. A negative
        // time counts as 0.
        s->joinPoint = std::max(0.0, double(atTime));
        s->Place(s->joinPoint, tween.shared());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceTween* s = sequence();
    // The gap delays the next Append but leaves the join point alone, so a Join after it still
    // lines up with the previous tween. A negative interval adds nothing.
    if (s && s->CanAdd("AppendInterval")) s->Extend(double(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceTween* s = sequence();
    // Placed at the current end, without moving the join point.
    if (s && s->CanAdd("AppendCallback")) s->PlaceCallback(s->Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    SequenceTween* s = sequence();
    if (s && s->CanAdd("InsertCallback")) s->PlaceCallback(double(atTime), std::move(callback));
    return *this;
}

}  // namespace engine
