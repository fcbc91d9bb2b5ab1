#pragma once
#include "board/Manager.h"
#include "engine/Component.h"

// The world map's stage list. For now it keeps the player's progress; the cells of the
// wrap-around list come with the world map.
class StageItemManager : public Manager<StageItemManager> {
public:
    int TotalnowStage = 0; // stages cleared so far: the furthest open stage is TotalnowStage + 1
    int CurrentStage = 0;  // the map's current stage
    int CurrentPart = 0;
    int nowplaystage = 0;  // the stage being played, its number minus 1
    bool nextplaychk = false;
    int MaxStage = 0;
    bool StageClearExit = false; // the player leaves the stage to the map
    bool playExitchk = false;
    bool isLastStage = false;
    int rewardstar = 0;            // best stars of the stage played, for its cell when the map returns
    bool stagestarchange = false;  // the stage played gained stars the map must show

    // CurrentStage and TotalnowStage become the record's CurrentStage.
    void Init();
    // Stages cleared so far: the list's count, else the player record's.
    static int Totalnow();
    // The furthest stage is the last of the map (also kept in isLastStage).
    bool CheckLastStageItem();
    // The stage just played counts as cleared: the progress advances by one and is stored.
    void DirNextStage();
    // The progress advances by one after a gold unlock of a gate or a gold box.
    void NextStageDataUpdate();

protected:
};
