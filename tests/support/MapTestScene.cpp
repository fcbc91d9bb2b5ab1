/*
 * Brings the world map to rest: the record is stored before the scene is built from it, then
 * twelve frames and Settle() carry it through start-up. The object keeps its own time, which
 * Advance() adds to and passes to the scene's clocks.
 */
#include "support/MapTestScene.h"

#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "ui/ingame/Popup_Manager.h"

namespace testsupport {

const std::chrono::system_clock::time_point MapTestScene::kQuietHour = UtcTime(2026, 12, 27, 7);

// ads_ is declared before scene_, so the setting precedes the engine and outlives it.
MapTestScene::MapTestScene(bool adsReady, int clearedStages)
    : ads_([adsReady](nlohmann::json& j) { j["ads"]["ready"] = adsReady; }), scene_(kQuietHour), now_(kQuietHour) {
    MainTestScene::StoreReturningRecord(clearedStages);
    scene_.Build();
    scene_.engine().StepFrames(12);
    Settle();
}

Popup_Manager& MapTestScene::popups() const { return *Popup_Manager::INSTANCE(); }

void MapTestScene::Advance(int seconds) {
    now_ += std::chrono::seconds(seconds);
    scene_.SetClock(now_);
}

bool MapTestScene::Settle() {
    // False means the 600 frames ran out first.
    return engine().StepUntil(
        [this] { return !AdManager::Instance()->IsAdPlaying && gm().m_isTouch && popups().popup_stack.empty(); }, 600);
}

int MapTestScene::Frontmost() const {
    const auto& stack = popups().popup_stack;
    return stack.empty() ? -1 : stack.back();
}

} // namespace testsupport
