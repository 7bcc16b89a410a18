#pragma once

#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

// Interpolation of the values tweens move. An eased progress of exactly 0 or 1 gives the
// start or end value itself, so ends are exact.
inline float TweenLerp(float a, float b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return Vec3::Lerp(a, b, e);
}
inline Color TweenLerp(Color a, Color b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return Color::Lerp(a, b, e);
}

// A tween of one value reached through a getter and a setter. The start value is read
// from the getter when the tween starts, unless a start value was given.
template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void SetStart(T start) {
        start_ = start;
        hasStart_ = true;
    }

  protected:
    void Startup() override {
        if (!hasStart_) start_ = getter_ ? getter_() : end_;
    }
    void Render(float u) override {
        if (setter_) setter_(TweenLerp(start_, end_, Eased(u)));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool hasStart_ = false;
};

}  // namespace engine
