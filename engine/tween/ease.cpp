/*
 * Computes eased progress and converts eases to and from their names. EvaluateEase settles the two
 * ends first and then picks a formula: the power eases share three helpers, while the sine and
 * back eases are written out in place. EaseName and EaseFromName search one table, so the two
 * directions agree.
 */
#include "engine/tween/ease.h"
#include "engine/util/text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackC3 = kBackOvershoot + 1;
constexpr float kBackInOut = kBackOvershoot * 1.525f;

// An ease left out of this table would be named "Linear" by EaseName and not be recognised by
// EaseFromName.
constexpr std::array<std::pair<Ease, std::string_view>, 16> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

float Pow(float base, int exponent) {
    float r = 1;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

float EaseIn(int power, float t) {
    return Pow(t, power);
}
float EaseOut(int power, float t) {
    return 1 - Pow(1 - t, power);
}
// Two mirrored halves that meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
float EaseInOut(int power, float t) {
    return t < 0.5f ? Pow(2, power - 1) * Pow(t, power) : 1 - Pow(-2 * t + 2, power) / 2;
}

}  // namespace

// A NaN `t` fails the first comparison and gives 0.
float EvaluateEase(Ease ease, float t) {
    // The ends are returned as constants: the formulas below can miss them by an ulp
    // (InBack at 1 is 2.70158 - 1.70158), and a tween's last frame must land exactly.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return EaseIn(2, t);
        case Ease::OutQuad:
            return EaseOut(2, t);
        case Ease::InOutQuad:
            return EaseInOut(2, t);
        case Ease::InCubic:
            return EaseIn(3, t);
        case Ease::OutCubic:
            return EaseOut(3, t);
        case Ease::InOutCubic:
            return EaseInOut(3, t);
        case Ease::InQuart:
            return EaseIn(4, t);
        case Ease::OutQuart:
            return EaseOut(4, t);
        case Ease::InOutQuart:
            return EaseInOut(4, t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            // At t = 0.5 this is about 0.338 - 0.425 = -0.088, the dip below 0.
            return kBackC3 * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            // `u` runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
            float u = t - 1;
            return 1 + kBackC3 * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                // Each half stretches its part of `t` to a range of length 1: `u` runs 0 to 1 here
                // and -1 to 0 below. Both formulas reach 0.5 at the middle, so the curve has no
                // jump; t = 0.25 gives about -0.1.
                float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    // Matches EvaluateEase, which also treats an unlisted value as linear.
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (EqualsIgnoringCase(known, name)) return value;
    return std::nullopt;
}

}  // namespace engine
