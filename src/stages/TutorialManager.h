#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "stages/TutorialInfo.h"

#include <functional>
#include <vector>

// Runs a stage's tutorial pages over the stage screen. Pages are scene data in
// List_TutoInfo; a stage without pages has no tutorial. Until the page overlay exists,
// showing a page only marks it current.
class TutorialManager : public Manager<TutorialManager> {
public:
    bool isTutorial = false;
    std::vector<engine::Ref<TutorialInfo>> List_TutoInfo;
    std::vector<engine::Ref<TutorialInfo>> List_CurrentInfo;
    engine::Ref<TutorialInfo> CurrentInfo;
    int CurrentInfoIndex = 0;

    // Run by Tutorial_Stage_Init so the jelly monster's first-full page may run again in
    // this stage (the pieces set it).
    static std::function<void()> onStageInit;

    void Tutorial_Stage_Init();
    // Collects the stage's pages first..last (both included); false when there are none,
    // else shows the first and returns true.
    bool Tutorial_Start(int stage, int first, int last);
    void Tutorial_End();
    void OnClick_Skip();
    TutorialInfo* GetTutorialInfo(int stage, int page) const;

protected:

private:
    void Tutorial_Set();
};
