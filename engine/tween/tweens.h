#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

// Tweens of transforms and of any value, on the current runtime's TweenManager:
//
//   tween::MoveTo(transform(), {3, 4, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([this] {...});
//
// Each starts playing in the next frame (see Tween). Transform tweens target their
// transform (for KillAllOf) and are linked to its object: destroying the object kills
// them silently. They read their start value when they start, in world or local space as
// named, and write only what they tween. Rotations are plain numbers of degrees: a tween
// to -720 turns twice.
//
// The functions live in their own namespace because game components have members of the
// same names (a mover's MoveTo); call them as tween::MoveTo.
namespace engine::tween {

TweenHandle MoveTo(Transform& transform, Vec3 target, float duration);
TweenHandle LocalMoveTo(Transform& transform, Vec3 target, float duration);
// Local y alone; x and z stay free for other tweens or code.
TweenHandle LocalMoveYTo(Transform& transform, float y, float duration);
// Local scale.
TweenHandle ScaleTo(Transform& transform, Vec3 target, float duration);
TweenHandle ScaleXTo(Transform& transform, float x, float duration);
TweenHandle ScaleYTo(Transform& transform, float y, float duration);
// Degrees about z: world rotation, and local rotation.
TweenHandle RotateTo(Transform& transform, float degrees, float duration);
TweenHandle LocalRotateTo(Transform& transform, float degrees, float duration);

// A jump to `target` (world space; LocalJumpTo in local space): x, y and z move with the
// tween's ease while y also rises by `power` x |sin| of the linear progress, making `count`
// hops of equal length (count below 1 counts as 1). The end is the target exactly.
TweenHandle JumpTo(Transform& transform, Vec3 target, float power, int count, float duration);
TweenHandle LocalJumpTo(Transform& transform, Vec3 target, float power, int count, float duration);

// Any value through a getter and a setter. Neither target nor link is set: use SetTarget
// and SetLink when the value belongs to an object.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
               float duration);
TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
               float duration);
TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
               float duration);
// The same from a given start value, no getter needed.
TweenHandle FromTo(std::function<void(float)> setter, float from, float to, float duration);
TweenHandle FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, float duration);
TweenHandle FromTo(std::function<void(Color)> setter, Color from, Color to, float duration);

// Kills every top-level tween of `target` on the current runtime; returns how many. Parts
// of a sequence are not matched (give the sequence a target to kill it this way).
int KillAllOf(const void* target, bool complete = false);

}  // namespace engine::tween
