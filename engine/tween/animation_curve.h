#pragma once

#include <limits>
#include <vector>

namespace engine {

// One key of an AnimationCurve. A tangent left unset (NaN) follows the straight line to
// the neighbouring key, so a curve of keys without tangents is piecewise linear; an
// infinite tangent holds the key's value until the next key (a step).
struct Keyframe {
    static constexpr float kAuto = std::numeric_limits<float>::quiet_NaN();

    float time = 0;
    float value = 0;
    float inTangent = kAuto;   // slope arriving at the key (value per unit of time)
    float outTangent = kAuto;  // slope leaving the key
};

// A value over time given by keys: cubic Hermite between neighbouring keys with their
// tangents, the first and last key's values outside the keys.
//
// As a tween's ease the curve is read across its own key span: the tween's start maps to
// the first key's time and its end to the last key's, so a curve from (0, 0) to (1, 1)
// eases a tween from its start value to its end value.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both keys: slow, fast, slow.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // `progress` 0..1 mapped across the key span (the tween-ease reading above).
    float EvaluateNormalized(float progress) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
