#pragma once
#include "pieces/items/Item.h"

// A piece kind that keeps a live counter: `m_Count` follows the activation of the kind's
// pooled objects (+1 on enable, -1 on disable after the base's hook), so it counts exactly
// the pieces of the kind in play. The spawn rules and the steps read it.
template <class T>
class LiveCountedItem : public Item {
public:
    static inline int m_Count = 0;

protected:
    void OnEnable() override {
        Item::OnEnable();
        m_Count += 1;
    }
    void OnDisable() override {
        Item::OnDisable();
        m_Count -= 1;
    }
};
