#pragma once
#include "board/CellStamp.h"
#include "engine/Ref.h"

#include <utility>

class Item;

// A cell's handle to its piece: every change of it moves the cell stamp.
class CellItemRef : public engine::Ref<Item> {
public:
    using engine::Ref<Item>::Ref;
    CellItemRef() = default;
    CellItemRef(const CellItemRef&) = default;
    CellItemRef& operator=(const CellItemRef& other) {
        engine::Ref<Item>::operator=(other);
        CellStamp::Bump();
        return *this;
    }
    template <class U>
    CellItemRef& operator=(U&& piece) {
        engine::Ref<Item>::operator=(engine::Ref<Item>(std::forward<U>(piece)));
        CellStamp::Bump();
        return *this;
    }
    void Reset() {
        engine::Ref<Item>::Reset();
        CellStamp::Bump();
    }
};
