/*
 * Sorts objects by looking for one telling component on the object itself, which lets the pool ask
 * without including the cell, piece and panel headers.
 */
#include "board/ObjectPoolKinds.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/DefaultPanel.h"

namespace ObjectPoolKinds {
bool IsCell(const engine::GameObject& object) { return object.GetComponent<Board>() != nullptr; }
bool IsPlainPiece(const engine::GameObject& object) { return object.GetComponent<NormalItem>() != nullptr; }
bool IsPlainFloor(const engine::GameObject& object) { return object.GetComponent<DefaultPanel>() != nullptr; }
} // namespace ObjectPoolKinds
