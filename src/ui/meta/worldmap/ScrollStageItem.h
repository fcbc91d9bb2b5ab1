#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/ScrollStageItemData.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
class UISprite;
} // namespace engine

// One cell of the world map's list: draws one stage (background by clear state, goal icon,
// number, stars, lock, gate and gold box, the newest stage's blinking frame, the banner of
// a finished map) and reports a tap. The cell's object carries the button and is named
// "Stage_N" after the stage it shows.
//
// What callers may rely on:
// - Initialize rebinds the cell: it leaves the previous stage's announcements and hears only
//   the new one's; it draws everything at once.
// - The blinking frame toggles every visibleTime seconds of frame time while it runs, and
//   stops whenever the cell is bound to another stage or the stage is tapped.
class ScrollStageItem : public engine::Component {
public:
    using Data_t = ScrollStageItemData;
    using State = ScrollStageItemData::StageClearState;
    using Flag = ScrollStageItemData::ChangeFlag;

    engine::Ref<engine::GameObject> BGRoot;
    engine::Ref<engine::GameObject> VisibleBG;
    engine::Ref<engine::UISprite> StageBG;
    engine::Ref<engine::UISprite> StageTypeSprite;
    engine::Ref<engine::Label> stageNumberLabel;
    std::array<engine::Ref<engine::UISprite>, 3> star;
    std::array<engine::Ref<engine::UISprite>, 3> StarBG;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> GateWay;
    engine::Ref<engine::Label> GateWayNeedStar;
    engine::Ref<engine::GameObject> _ADBanner;
    engine::Ref<engine::GameObject> closeGoldboxInstance;
    engine::Ref<engine::GameObject> openGoldboxInstance;
    int gold = 0;
    int stagePart = 0;
    engine::Event<ScrollStageItemData*> OnStageSeleceted;
    int m_nowStar = 0;
    float visibleTime = 0.75f;

    // Builds a cell's pictures and button on an object (the row template calls it per cell).
    static ScrollStageItem* Build(engine::GameObject& cell);

    ScrollStageItemData* Data() const { return data_.lock().get(); }
    int acquiredStar() const { return acquiredStar_; }
    bool selectVisibleRunning() const { return running_; }

    void Initialize(const std::shared_ptr<ScrollStageItemData>& data);
    void OnStageDataUpdated(Flag flags, bool quiet);
    void StageSelect();
    int StageNumber() const { return Data() ? Data()->m_StageIndex : -1; }
    int NeedStar() const { return Data() ? Data()->m_NeedStar : 0; }

    void StageBGSetting(State state);
    void StageTypeSetting(const std::string& icon);
    void StageNumberSetting(int index);
    void StageStarSetting(State state, int count);
    // The cell's gold box: shown while the stage still carries one. The paid box of a
    // cleared stage is a button ("GoldBox_N") that opens it.
    void GoldBoxSetting(bool show);
    // A tap on that box: opens it while touch input is on and the box may open.
    void OpenMapGoldBox();
    GoldBox* MapGoldBox() const { return mapBox_.Get(); }
    // The gate before a locked stage that asks for stars.
    void GateWaySetting();
    void PlaySelectVisible();
    void StopSelectVisible();
    void ShowADBanner();
    void DirachiveStarSetting(int count);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Blink();
    void Unbind();
    void MakeMapGoldBox(int stageIndex);
    void DropMapGoldBox();
    // The list owns the data; a rebuild may drop it while this cell still waits to go.
    std::weak_ptr<ScrollStageItemData> data_;
    int acquiredStar_ = 0;
    bool made_ = false;
    bool running_ = false;
    engine::RoutineHandle blink_;
    engine::Ref<GoldBox> mapBox_;
    engine::Ref<engine::GameObject> mapBoxOpen_;
    int mapBoxStage_ = -1;
};
