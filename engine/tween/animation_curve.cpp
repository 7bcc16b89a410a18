/*
 * Evaluates a curve from keys held in time order. The constructor and AddKey keep that order,
 * which the binary search in Evaluate relies on. EvaluateNormalized turns progress into a time
 * within the key span and passes it to Evaluate.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Resolve(float tangent, float segmentSlope) {
    return std::isnan(tangent) ? segmentSlope : tangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Negated so that a NaN time also ends here, with the first key's value.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time now lies strictly between the first and last keys, so the key found exists and has
    // one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    float slope = (k1.value - k0.value) / span;
    float m0 = Resolve(k0.outTangent, slope);
    float m1 = Resolve(k1.inTangent, slope);
    // Must come before the blend, where an infinite slope would give infinity or NaN.
    if (std::isinf(m0) || std::isinf(m1)) return k0.value;

    // Tangents are slopes per unit of time, so the blend multiplies them by the span. Between
    // values 0 and 1 with flat tangents, s = 0.25 gives -0.03125 + 0.1875 = 0.15625.
    float s = (time - k0.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * m0 + h01 * k1.value + h11 * span * m1;
}

float AnimationCurve::EvaluateNormalized(float progress) const {
    // Without keys the progress passes through as a linear ease; Evaluate would give 0.
    if (keys_.empty()) return progress;
    if (!(progress > 0)) return Evaluate(keys_.front().time);
    if (progress >= 1) return Evaluate(keys_.back().time);
    float start = keys_.front().time;
    return Evaluate(start + (keys_.back().time - start) * progress);
}

}  // namespace engine
