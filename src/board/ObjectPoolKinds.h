#pragma once

namespace engine {
class GameObject;
}

// Which pooled objects the pool's bulk restores spare: cells always, plain pieces and plain
// floor panels when only effects are cleared.
namespace ObjectPoolKinds {
bool IsCell(const engine::GameObject& object);       // carries a Board
bool IsPlainPiece(const engine::GameObject& object); // carries a NormalItem
bool IsPlainFloor(const engine::GameObject& object); // carries a DefaultPanel
} // namespace ObjectPoolKinds
