#include "ui/ingame/MissionPop.h"

#include "engine/Log.h"
#include "stages/Stage.h"
#include "ui/ingame/Popup_Manager.h"

#include <algorithm>

void MissionPop::MissioninfoSetting(const Stage& stage) {
    filledGoals = 0;
    if (stage.missionInfo.empty()) {
        engine::LogError("미션이 세팅되어 있지 않습니다.!");
    } else {
        filledGoals = std::min<int>(static_cast<int>(stage.missionInfo.size()), 4);
    }
    if (!autoClose) return;
    // The manager always runs (it outlives scene loads), so it carries the one-frame wait.
    Popup_Manager* manager = Popup_Manager::INSTANCE();
    engine::Ref<MissionPop> self(this);
    manager->StartRoutine([](engine::Ref<MissionPop> pop) -> engine::Routine {
        co_await engine::NextFrame{};
        if (MissionPop* p = pop.Get()) p->Mission_Pop();
    }(self));
}

void MissionPop::Mission_Pop() {
    Popup_Manager* manager = Popup_Manager::INSTANCE();
    if (!manager->popup_stack.empty() && manager->popup_stack.back() == 6) manager->Popup_Pop();
    if (onClosed) {
        auto call = onClosed; // the hook may replace itself
        call();
    }
}
