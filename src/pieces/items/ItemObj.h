#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "stages/ItemType.h"

// One row of the piece template table.
struct ItemObj {
    ItemType m_ItemType = ItemType::Normal;
    engine::Ref<engine::GameObject> m_ItemObj;
};
