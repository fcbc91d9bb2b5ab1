/*
 * Turns each tween sample into a local scale between the ends.
 */
#include "engine/ui/TweenScale.h"

#include "engine/Transform.h"

namespace engine {

void TweenScale::OnSample(float f) { transform().SetLocalScale(from + (to - from) * f); }

} // namespace engine
