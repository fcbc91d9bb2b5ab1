#pragma once
#include <memory>

class Stage;

// The stage scene ("Threematch"): the object pool, the cameras, the board field with its
// manager, the goal keeper, the stage screen and the services around them.
void BuildThreematchScene();

// Starts a stage by number as the game does (its stage file from the resources). False,
// with a log line, when the scene is missing or the stage cannot be loaded.
bool StartThreematchStage(int stage);
// Starts a stage record that was read elsewhere (a packed stage file given by path),
// playing under the given stage number.
bool StartThreematchStage(std::shared_ptr<Stage> stage, int stageNumber);
