#pragma once
#include "engine/Component.h"

namespace engine {

// The toolkit's grid: lays its active children out in a row or a column, cellWidth or
// cellHeight apart, centred on the grid's object (first child leftmost or topmost).
class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 100;
    float cellHeight = 100;

    void Reposition();
};

} // namespace engine
