/*
 * Reads game tables into TableDataManager from a routine and moves a progress bar. Init starts
 * Process, which loads the texts and then awaits TableDataLoad for seven more tables; run it once,
 * as the loaders append.
 */
#include "shell/TableLoadManager.h"

#include "engine/ui/UISprite.h"
#include "shell/TableDataManager.h"

TableLoadManager* TableLoadManager::instans = nullptr;

void TableLoadManager::Awake() {
    instans = this;
    if (engine::UISprite* bar = Progress_bar.Get()) bar->SetFillAmount(0);
}

void TableLoadManager::OnDestroy() {
    // A newer instance that has taken over instans keeps it.
    if (instans == this) instans = nullptr;
}

void TableLoadManager::Init() { StartRoutine(Process()); }

void TableLoadManager::TableLoadPlus() {
    m_Process += 1;
    // With the default maximum of 10, the third step fills 3 / 10 = 0.3; integer division would
    // give 0.
    if (engine::UISprite* bar = Progress_bar.Get())
        bar->SetFillAmount(static_cast<float>(m_Process) / static_cast<float>(m_MaxProcess));
}

engine::Routine TableLoadManager::Process() {
    TableDataManager::Instance()->Load_LocalizingTable();
    co_await TableDataLoad();
}

engine::Routine TableLoadManager::TableDataLoad() {
    TableDataManager* tables = TableDataManager::Instance();
    tables->Load_GateWay();
    TableLoadPlus();
    tables->Load_GoldBox();
    TableLoadPlus();
    tables->Load_DailyReward();
    TableLoadPlus();
    tables->Load_FoodTruck();
    tables->Load_MissionGold();
    tables->Load_BuyGold();
    tables->Load_Achivement();
    co_await engine::NextFrame{};
}
