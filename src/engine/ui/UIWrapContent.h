#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {

class GameObject;

// A long list shown by a few reused row objects (the stage list: 75 rows, 7 objects): the
// component sits on the list's root under a UIScrollView, and the root's direct children
// are the row objects. What callers may rely on:
// - Row positions count from 0 along the list (vertical: downwards, row p at local
//   y = -p * itemSize; horizontal: rightwards, x = p * itemSize). The real index of a
//   row is its local coordinate over itemSize: -p vertically, p horizontally.
// - With N row objects, row position p is always shown by object p mod N (objects in their
//   order at the last SortBasedOnScrollMovement), so an object only ever shows the
//   positions p, p + N, p + 2N, ...
// - The objects cover the N positions nearest the middle of the scroll view's window;
//   with minIndex < maxIndex only real indices in minIndex..maxIndex are shown, and near an
//   end the objects stay on the last N positions inside.
// - onInitializeItem(row object, object's number, real index) is raised for every object
//   that moved to another position, row positions from the first on down, whenever
//   WrapContent runs: each frame after the Update pass (LateUpdate) and when called.
//   SortBasedOnScrollMovement raises it for every object.
class UIWrapContent : public Component {
public:
    float itemSize = 100;
    int minIndex = 0;
    int maxIndex = 0; // equal to minIndex: no bounds
    bool vertical = true;
    Event<GameObject*, int, int> onInitializeItem;

    // Takes the root's active children as the row objects, in the order of their position
    // along the list, places object i at position i and raises the callback for each.
    void SortBasedOnScrollMovement();
    // Moves the objects that left the window to the positions coming into it.
    void WrapContent();

    // The row position whose object is the given one (−1 for none).
    int PositionOf(const GameObject* row) const;
    // The row objects in their order.
    std::vector<GameObject*> rows() const;
    // The first of the N positions the objects cover for a window whose middle sits at
    // row position `middle` (a fraction), within the bounds: the mapping WrapContent uses.
    int FirstShown(float middle) const;

protected:
    void LateUpdate() override;

private:
    struct Row {
        Ref<GameObject> object;
        int position;
    };
    float WindowMiddle() const;
    void Place(Row& row, int position);
    std::vector<Row> rows_;
    bool sorted_ = false;
};

} // namespace engine
