#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
}  // namespace engine::ui

// Tweens of the interface. Each targets its component (for KillAllOf) and is linked to it:
// destroying the component or its object kills the tween silently. Rectangles move and
// scale through their Transform (tween::LocalMoveTo, ScaleTo, ScaleXTo, ScaleYTo).
namespace engine::tween {

TweenHandle FadeTo(ui::CanvasGroup& group, float alpha, float duration);
// The colour's alpha alone: rgb stays free for other tweens or code.
TweenHandle FadeTo(ui::Image& image, float alpha, float duration);
TweenHandle ColorTo(ui::Image& image, Color color, float duration);
TweenHandle SizeDeltaTo(ui::RectTransform& rect, Vec2 size, float duration);
TweenHandle ValueTo(ui::Slider& slider, float value, float duration);

}  // namespace engine::tween
