#pragma once
// The tween library in one include: handles, sequences, the Tweens entry points, transform
// tweens (DOMove, DOScale, DORotate...) and colour/alpha/fill tweens of drawn things.
#include "engine/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"
