#pragma once

#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// Tweens of what is drawn. Each targets its component (for KillAllOf) and is linked to it:
// destroying the component or its object kills the tween silently.
namespace engine::tween {

// The tint's alpha alone: rgb stays free for other tweens or code.
TweenHandle FadeTo(SpriteRenderer& sprite, float alpha, float duration);
TweenHandle ColorTo(SpriteRenderer& sprite, Color color, float duration);
TweenHandle OrthoSizeTo(Camera& camera, float size, float duration);

}  // namespace engine::tween
