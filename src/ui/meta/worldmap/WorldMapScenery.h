#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

// The moving scenery of one row of the world map, one piece per backboard: a pond with a
// drifting lotus on the meadow, a swaying plant that puffs spores in the forest, a lava
// pool on the sand and a glinting ice crystal on the snow. Only the piece of the row's
// backboard is shown, so a screen of rows runs a handful of small objects.
class WorldMapScenery : public engine::Component {
public:
    // The pieces by backboard (1-based numbers, as "stage_backboard_{n}").
    std::vector<engine::Ref<engine::GameObject>> pieces;

    // Adds the scenery under a row object.
    static WorldMapScenery* Build(engine::Transform& row);
    // Shows the piece of backboard n (and hides the others); none for another number.
    void Show(int backboard);
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};
