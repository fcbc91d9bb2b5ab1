/*
 * Forwards scene building and stage starts to ThreematchScene, so callers need only GameScene.h
 * and a forward-declared Stage.
 */
#include "app/GameScene.h"

#include "board/ThreematchScene.h"
#include "stages/Stage.h"

void BuildThreematchScene() { ThreematchScene::Build(); }

bool StartThreematchStage(int stage) { return ThreematchScene::StartStage(stage); }

bool StartThreematchStage(std::shared_ptr<Stage> stage, int stageNumber) {
    return ThreematchScene::StartStage(std::move(stage), stageNumber);
}
