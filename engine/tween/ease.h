#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Shapes of a tween's progress over time (Robert Penner's easing equations). Every ease
// maps 0 to exactly 0 and 1 to exactly 1, so a tween that reaches its end writes its end
// value without drift; the back eases leave 0..1 in between (InBack dips below 0 first,
// OutBack overshoots 1 before settling).
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// The ease a tween gets when none is set: a quadratic ease-out, the usual default of
// tweening libraries, which is what content that names no ease expects.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How far the back eases swing past their ends (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for linear progress `t`; t is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

// Names as data files write them: "Linear", "OutQuad", "InOutSine", ...
std::string_view EaseName(Ease ease);
// Case-insensitive; nullopt for an unknown name (the caller reports file and field).
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
