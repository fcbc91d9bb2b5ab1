#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"
#include "shell/TableDataManager.h"
#include "shell/TableLoadManager.h"

#include <gtest/gtest.h>

namespace {

// The spare loader reads the text table and seven tables over two frames, moving its bar
// three tenths of the way.
TEST(TableLoadManagerTest, LoadsItsTablesAndMovesItsBar) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("TableLoad");
    auto* bar = go->AddComponent<engine::UISprite>();
    auto* loader = go->AddComponent<TableLoadManager>();
    loader->Progress_bar = engine::Ref<engine::UISprite>(bar);
    EXPECT_EQ(TableLoadManager::instans, loader);

    loader->Init();
    TableDataManager* tables = TableDataManager::Instance();
    EXPECT_FALSE(tables->m_LocalizingData.empty());
    EXPECT_FALSE(tables->m_Foodtruck.empty());
    EXPECT_FALSE(tables->m_achivement.empty());
    EXPECT_TRUE(tables->m_FreeRewardlist.empty()); // not one of its tables
    EXPECT_EQ(loader->m_Process, 3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    engine.Step();
    engine::GameObject::Destroy(go);
    engine.Step();
    EXPECT_EQ(TableLoadManager::instans, nullptr);
}

} // namespace
