/*
 * Writes a stage's goals into a row of icons, pairing them by index; the shorter list sets the
 * end, so surplus icons keep their old picture and surplus goals are dropped.
 */
#include "ui/ingame/MissionMenu.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/GoalItem.h"

#include <string>

void MissionMenu::MissionListSetting(const std::vector<MissionInfo>& goals) {
    for (size_t i = 0; i < miconlist.size() && i < goals.size(); ++i) {
        engine::UISprite* icon = miconlist[i].Get();
        if (!icon) continue;
        icon->SetSprite(GoalItem::GetMissionSpriteName(goals[i].kind));
        if (auto* label = icon->gameObject().GetComponentInChildren<engine::Label>(true))
            label->SetText(std::to_string(goals[i].count));
    }
}
