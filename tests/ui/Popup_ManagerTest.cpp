/*
 * With an engine alive, the popup manager's list holds 48 entries.
 */
#include "engine/Engine.h"
#include "ui/ingame/Popup_Manager.h"

#include <gtest/gtest.h>

namespace {
TEST(Popup_ManagerTest, Placeholder) {
    engine::Engine engine;
    EXPECT_EQ(Popup_Manager::INSTANCE()->popup_list.size(), 48u);
}
} // namespace
