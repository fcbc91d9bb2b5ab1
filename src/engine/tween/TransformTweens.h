#pragma once
#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// Tweens of a transform. Their target is the transform (Tweens::Kill(&transform)); they die
// with its scene object. The single-axis forms change only that axis and leave the others to
// whatever else moves them. With SetSpeedBased the duration argument is units per second
// (degrees per second for rotations).
TweenHandle DOMove(Transform& t, Vec3 to, float duration);
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOMoveZ(Transform& t, float to, float duration);
TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration);

// Local scale.
TweenHandle DOScale(Transform& t, Vec3 to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);
TweenHandle DOScaleX(Transform& t, float to, float duration);
TweenHandle DOScaleY(Transform& t, float to, float duration);
TweenHandle DOScaleZ(Transform& t, float to, float duration);

// Euler angles in degrees. DORotate turns the world z rotation (x and y are local: the game
// is 2D); DOLocalRotate the local angles.
TweenHandle DORotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);

} // namespace engine
