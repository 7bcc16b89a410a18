#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class SequenceTween;

// A timeline of tweens and callbacks that plays as one tween:
//
//   auto step = Sequence::Create()
//       .Append(tween::MoveTo(root, target, 0.3f).SetEase(Ease::Linear))
//       .Join(tween::LocalMoveYTo(sprite, 0.3f, 0.15f).SetLoops(2, LoopType::Yoyo))
//       .InsertCallback(0.15f, [] { /* halfway */ })
//       .OnComplete([] { /* arrived */ });
//
// Parts are placed when they are added: Append at the current end, Join at the start of
// the previous Append, Join or Insert, Insert at a given time; a part's delay shifts it
// later on the timeline. Each part's settings (duration, delay, loops, ease) are read when
// it is added; an endless part counts as one loop. From then on the sequence alone drives
// it (its own clock flag, pausing and killing are the sequence's), and parts cannot be
// added once the sequence has played.
//
// Every frame the sequence moves its time forward and, in timeline order, brings each part
// it has reached to its position (a part that it has passed is brought to its end once, so
// a frame step that jumps over a whole part still leaves its end value) and fires each
// callback it reaches: once per loop, in the frame the time reaches it, however many loops
// one frame crosses. A callback at time 0 fires in the first frame the sequence plays.
// Restart loops return every part to its start value, last part first; yoyo loops play the
// timeline backwards, and callbacks fire as the time passes them going back.
//
// A part's OnUpdate runs when the sequence moves it and its OnComplete each time it reaches
// its end; it stays active, and its OnKill waits, until the sequence ends. The sequence's own ease
// is not used: ease the parts.
//
// KillAllOf(target) matches the sequence's own target only (SetTarget), not its parts'.
class Sequence : public TweenControls<Sequence> {
  public:
    // An empty handle: every call does nothing. Use Create for a sequence.
    Sequence() = default;
    // A new, empty sequence on the current runtime; it plays from the next frame.
    static Sequence Create();

    Sequence& Append(const TweenHandle& tween);
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

  private:
    explicit Sequence(std::shared_ptr<Tween> tween) : TweenControls(std::move(tween)) {}
    SequenceTween* sequence() const;
};

}  // namespace engine
