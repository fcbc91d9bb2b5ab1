#pragma once
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class AnimationManager;

// The little scenery of the map's rows that moves by itself: a tree that hops, a flag that
// swings and, on every other row, a flower that bounces with a sparkle. The rows' animations
// are driven by one AnimationManager made after the rows.
namespace MapDecorations {
// Adds a row's decorations under it (hidden with the row's fog, moved with its row).
void Build(engine::GameObject& row);
// The manager of every decoration under the rows, with the shared sparkle; it picks the
// looping ones and starts one near the middle of the screen every half second. Replaces the
// manager an earlier build of the rows made.
AnimationManager* StartManager(engine::Transform& parent, const std::vector<engine::Ref<engine::GameObject>>& rows);
} // namespace MapDecorations
