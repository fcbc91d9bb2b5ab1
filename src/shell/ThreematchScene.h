#pragma once
#include <memory>

class Stage;

// The stage scene ("Threematch") as the game builds it: the object pool, the cameras, the
// templates of cells, pieces and floor panels, the board field with its manager, the goal
// keeper, the stage screen and the services around them. The app and the tests share it.
namespace ThreematchScene {
void Build();
// A stage by number, from its stage file in the resources; false (logged) when it cannot
// be loaded or the scene is not built.
bool StartStage(int stage);
// A stage record read elsewhere, played under the given stage number.
bool StartStage(std::shared_ptr<Stage> stage, int stageNumber);
} // namespace ThreematchScene
