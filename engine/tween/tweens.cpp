/*
 * Builds tweens for transforms and plain values and hands them to the current runtime's
 * TweenManager. The public functions wrap a getter and a setter in closures, and the helpers at
 * the top make the tween, set target and link where a transform is involved, and register it last.
 * Jumps have their own tween class because their path is more than a blend of two values. Nothing
 * is written to a value at the call itself; the manager's later passes do that.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

namespace {

// The manager gets one reference and the returned handle the other, so the caller may drop the
// handle and the tween still plays. A current runtime must exist when this is called.
TweenHandle Register(std::shared_ptr<Tween> t) {
    Runtime::Current().Service<TweenManager>().Add(t);
    return TweenHandle(std::move(t));
}

template <class T>
TweenHandle Value(std::function<T()> getter, std::function<void(T)> setter, T end, float d) {
    return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, d));
}

template <class T>
TweenHandle FromValue(std::function<void(T)> setter, T from, T to, float d) {
    // There is no getter to read a start value from, so SetStart has to supply it before the tween
    // plays.
    auto t = std::make_shared<ValueTween<T>>(nullptr, std::move(setter), to, d);
    t->SetStart(from);
    return Register(std::move(t));
}

// Transform tweens touch the transform only after the base checked the link, so the raw
// pointer in these closures is never followed once the object is destroyed.
template <class T>
TweenHandle OfTransform(Transform& transform, std::function<T()> getter,
                        std::function<void(T)> setter, T end, float d) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, d);
    // The target is only a key for KillAllOf, while the link is what stops the tween when the
    // object is destroyed. Both are set before the tween is registered.
    t->SetTarget(&transform);
    t->SetLink(transform.gameObject());
    return Register(std::move(t));
}

// Moves along an eased line and adds hops to y. The hops follow the linear u, so an ease changes
// the speed along the line but not the timing of the hops. With power 2 and count 2, u 0.25 gives
// sin(pi/2), a rise of 2; u 0.5 gives sin(pi), back on the line; u 0.75 is the top of the second
// hop.
class JumpTween final : public Tween {
  public:
    JumpTween(Transform& transform, bool local, Vec3 target, float power, int count, double d)
        : Tween(d),
          transform_(&transform),
          local_(local),
          end_(target),
          power_(power),
          count_(std::max(1, count)) {
        SetTarget(&transform);
        // Render and Startup follow the raw transform_ without a check of their own; they rely on
        // SeekTo testing this link first.
        SetLink(transform.gameObject());
    }

  protected:
    void Startup() override {
        // Read when play begins, after any delay, so the jump leaves from where the transform is
        // by then. Render must write in the same space as is read here.
        start_ = local_ ? transform_->localPosition() : transform_->position();
    }
    void Render(float u) override {
        Vec3 p = TweenLerp(start_, end_, Eased(u));
        // The sine of a rounded multiple of pi is not exactly 0, so both ends skip the hop and
        // leave no small offset in y.
        if (u > 0 && u < 1) {
            float arcs = static_cast<float>(count_) * std::numbers::pi_v<float> * u;
            // Without abs every second hop would go below the line, since the sine is negative
            // there.
            p.y += power_ * std::abs(std::sin(arcs));
        }
        if (local_) {
            transform_->SetLocalPosition(p);
        } else {
            transform_->SetPosition(p);
        }
    }

  private:
    Transform* transform_;
    bool local_;
    Vec3 start_;
    Vec3 end_;
    float power_;
    int count_;
};

}  // namespace

TweenHandle MoveTo(Transform& transform, Vec3 target, float duration) {
    Transform* t = &transform;
    // The value type is spelled out because a template cannot deduce it from a lambda passed as a
    // std::function.
    return OfTransform<Vec3>(
        transform, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, target,
        duration);
}

TweenHandle LocalMoveTo(Transform& transform, Vec3 target, float duration) {
    Transform* t = &transform;
    return OfTransform<Vec3>(
        transform, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
        target, duration);
}

TweenHandle LocalMoveYTo(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return OfTransform<float>(
        transform, [t] { return t->localPosition().y; },
        [t](float v) {
            // Reads the whole position again at each write and replaces y alone. If the tween
            // began at (1, 0, 0) and other code has since moved x to 5, writing y 2 gives (5, 2,
            // 0); a position kept from the start would pull x back to 1.
            Vec3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        y, duration);
}

TweenHandle ScaleTo(Transform& transform, Vec3 target, float duration) {
    Transform* t = &transform;
    return OfTransform<Vec3>(
        transform, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, target,
        duration);
}

TweenHandle ScaleXTo(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return OfTransform<float>(
        transform, [t] { return t->localScale().x; },
        [t](float v) {
            // The scale is read afresh, so this can run beside ScaleYTo. ScaleTo writes all three
            // axes, so of two that overlap in a frame the later write wins on x.
            Vec3 s = t->localScale();
            s.x = v;
            t->SetLocalScale(s);
        },
        x, duration);
}

TweenHandle ScaleYTo(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return OfTransform<float>(
        transform, [t] { return t->localScale().y; },
        [t](float v) {
            Vec3 s = t->localScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        y, duration);
}

// The angle is blended as a plain number and takes no shorter way round: from 350 to 10 it turns
// back through 340 degrees, while a target of 370 turns forward by 20.
TweenHandle RotateTo(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return OfTransform<float>(
        transform, [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, degrees,
        duration);
}

TweenHandle LocalRotateTo(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return OfTransform<float>(
        transform, [t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); },
        degrees, duration);
}

// The false picks world space for both the start read and the writes; LocalJumpTo passes true.
TweenHandle JumpTo(Transform& transform, Vec3 target, float power, int count, float duration) {
    return Register(std::make_shared<JumpTween>(transform, false, target, power, count, duration));
}

TweenHandle LocalJumpTo(Transform& transform, Vec3 target, float power, int count, float duration) {
    return Register(std::make_shared<JumpTween>(transform, true, target, power, count, duration));
}

// The tween keeps both functions for as long as it may play, so what they capture by reference or
// pointer must last that long, or SetLink must tie the tween to its owner.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
               float duration) {
    return Value<float>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
               float duration) {
    return Value<Vec3>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
               float duration) {
    return Value<Color>(std::move(getter), std::move(setter), end, duration);
}

// The start is fixed by the call, yet nothing is written until the delay has run out. The first
// write already includes that frame's time: with duration 0.5 and a first step of 0.1, it is at
// progress 0.2, not at `from`.
TweenHandle FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    return FromValue<float>(std::move(setter), from, to, duration);
}

TweenHandle FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, float duration) {
    return FromValue<Vec3>(std::move(setter), from, to, duration);
}

TweenHandle FromTo(std::function<void(Color)> setter, Color from, Color to, float duration) {
    return FromValue<Color>(std::move(setter), from, to, duration);
}

// Searches the current runtime's manager alone, so tweens registered with another runtime are left
// playing.
int KillAllOf(const void* target, bool complete) {
    return Runtime::Current().Service<TweenManager>().KillAllOf(target, complete);
}

}  // namespace engine::tween
