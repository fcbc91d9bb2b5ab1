/*
 * Turns each tween sample into a local position between the ends.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/Transform.h"

namespace engine {

void TweenPosition::OnSample(float f) { transform().SetLocalPosition(Vec3::Lerp(from, to, f)); }

} // namespace engine
