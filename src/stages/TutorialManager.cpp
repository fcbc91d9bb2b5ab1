/*
 * Filters a stage's pages into a list and walks it with one shared index: Tutorial_Start fills the
 * list and shows a page, Tutorial_End moves on, and stepping past the last page clears the run.
 * Tutorial_Start leaves the index alone, so it counts on Tutorial_Stage_Init or OnClick_Skip
 * having set it to 0.
 */
#include "stages/TutorialManager.h"

std::function<void()> TutorialManager::onStageInit;

void TutorialManager::Tutorial_Stage_Init() {
    CurrentInfoIndex = 0;
    if (onStageInit) onStageInit();
}

bool TutorialManager::Tutorial_Start(int stage, int first, int last) {
    List_CurrentInfo.clear();
    for (const auto& page : List_TutoInfo) {
        TutorialInfo* info = page.Get();
        if (info && info->m_Stage == stage && info->m_Page >= first && info->m_Page <= last)
            List_CurrentInfo.push_back(page);
    }
    if (List_CurrentInfo.empty()) return false;
    Tutorial_Set();
    return true;
}

void TutorialManager::Tutorial_Set() {
    if (CurrentInfoIndex >= static_cast<int>(List_CurrentInfo.size())) {
        OnClick_Skip();
        return;
    }
    CurrentInfo = List_CurrentInfo[CurrentInfoIndex];
    isTutorial = true;
    // The index already names the next page: with two pages it is 1 during the first and 2 during
    // the second, and the call after that ends the tutorial.
    ++CurrentInfoIndex;
}

void TutorialManager::Tutorial_End() { Tutorial_Set(); }

void TutorialManager::OnClick_Skip() {
    List_CurrentInfo.clear();
    CurrentInfoIndex = 0;
    CurrentInfo.Reset();
    isTutorial = false;
}

TutorialInfo* TutorialManager::GetTutorialInfo(int stage, int page) const {
    for (const auto& ref : List_TutoInfo)
        if (TutorialInfo* info = ref.Get(); info && info->m_Stage == stage && info->m_Page == page) return info;
    return nullptr;
}
