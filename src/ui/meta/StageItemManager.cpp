/*
 * Builds the world map's scrolling stage list and carries the player's progress through it. A
 * rebuild reads the record into one data entry per stage, then makes a small set of row objects
 * that the wrapping list refills as they scroll. Taps start a stage, and the after-stage calls
 * mark it completed, check the gate ahead, advance the newest stage and start or show the next.
 * Stage indexes count from 0 while stage numbers, used for starting and loading, count from 1.
 * TotalnowStage is the newest reachable index and equals MaxStage once the last stage is cleared.
 */
#include "ui/meta/StageItemManager.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Label.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringMover.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "stages/DataManager.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/worldmap/BreakableStage.h"
#include "ui/meta/worldmap/MapDecorations.h"
#include "ui/meta/worldmap/ScrollStageItem.h"
#include "ui/meta/worldmap/ScrollStageItemContainer.h"
#include "ui/meta/worldmap/WorldMapLayout.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace {
using Prefs = SecurityPlayerPrefs;
// Row objects are named this plus an underscore and their number. NextRowName reads the number
// back from behind the last underscore, so the names must keep that form.
constexpr const char* kRowName = "ScrollContainer";
// Pixels of later art painted a frame (a gateway is about 12,000, painted over two dozen frames).
constexpr int kPaintAheadPixels = 512;
// Frames counted by Update after each rebuild before it starts painting art ahead.
constexpr int kOpeningFrames = 30;

// Writes the two keys but does not call Save itself. The spelling "CurrenPart" is part of the
// stored record: another spelling would read as a missing value for existing players.
void SaveProgress(int stage, int part) {
    Prefs::SetInt("CurrenPart", part);
    Prefs::SetInt("CurrentStage", stage);
}
} // namespace

// Hooks the map into GameData. The callback looks the instance up at each call instead of
// capturing this, so it gives 0 when no list exists.
void StageItemManager::OnCreate() {
    gameObject().SetName("StageItemManager");
    // The per-stage stars are stored up to the map's current stage.
    GameData::MapCurrentStage = [] { return Instance() ? Instance()->CurrentStage : 0; };
}

// Unhooks only when this object is the live instance or none is left. A second list being
// destroyed must not take the callback away from the one still in use.
void StageItemManager::OnDestroy() {
    if (Instance() == this || !Instance()) GameData::MapCurrentStage = nullptr;
}

// Falls back to the record when no map list exists, so callers can ask for the newest stage
// outside the map too.
int StageItemManager::Totalnow() {
    if (const StageItemManager* list = Instance()) return list->TotalnowStage;
    return GameManager::Instance() ? GameManager::Instance()->m_GameData.CurrentStage : 0;
}

// ---- rebuild --------------------------------------------------------------------------------

void StageItemManager::ClearAll() {
    // The handlers come off before the rows go, because StageItemSetting adds them again: without
    // this, a second Init would leave each one subscribed twice.
    if (engine::UIScrollView* scroll = m_Scroll.Get()) {
        scroll->onMomentumMove.Remove(this, &StageItemManager::OnMoved);
        scroll->onStoppedMoving.Remove(this, &StageItemManager::OnStopMove);
    }
    if (engine::UIWrapContent* list = m_ContentRoot.Get()) {
        list->onInitializeItem.Remove(this, &StageItemManager::OnInitailizeItem);
        for (engine::Transform* child : list->transform().children()) engine::GameObject::Destroy(&child->gameObject());
    }
    // Covers rows the loop above did not reach, as when the list object itself is already gone.
    for (const auto& row : rows_)
        if (row) engine::GameObject::Destroy(row.Get());
    rows_.clear();
    TotalStageList.clear();
    GateWayStageList.clear();
    StageDataList.clear();
    // The cache is keyed by raw row pointers. Left filled, it could answer for a new row that
    // happens to get the address of a destroyed one.
    CachedComponent.clear();
}

// Rebuilds the whole map from the record and may be called repeatedly. The order matters: the
// newest stage is settled first, since the gold box check compares with it, then the box, since
// the stage data shows it, then the rows, which read that data, and last the scroll, which places
// them.
void StageItemManager::Init() {
    // Stops a snap still under way from an earlier showing, so it does not pull the list while it
    // is rebuilt.
    if (engine::UISpringMover* spring = m_ScrollSpring.Get()) spring->SetEnabled(false);
    ClearAll();
    if (!PlayableStageInstance) {
        WorldMapSprites::Register();
        engine::GameObject* mark = engine::GameObject::Create("PlayableStage", &transform());
        mark->transform().SetLocalPosition({0, 62, 0});
        auto* s = mark->AddComponent<engine::UISprite>(WorldMapSprites::PlayableMark);
        s->SetSize(48, 56);
        s->SetDepth(22);
        mark->SetActive(false);
        PlayableStageInstance = engine::Ref<engine::GameObject>(mark);
    }
    if (!BreakableStageInstance) {
        engine::GameObject* go = engine::GameObject::Create("BreakableStage", &transform());
        BreakableStageInstance = engine::Ref<BreakableStage>(BreakableStage::Build(*go));
        go->SetActive(false);
    }

    GameManager* gm = GameManager::Instance();
    int stage = gm ? gm->m_GameData.CurrentStage : 0;
    // MaxStage itself is a valid value and means that the last stage has been cleared. With 100
    // stages, 99 is the last index, 100 is kept as it is and 103 is read as 100. The corrected
    // value also goes back into the game data.
    if (stage < 0 || stage > MaxStage) {
        const int valid = std::clamp(stage, 0, MaxStage);
        engine::LogWarning("The record's newest stage " + std::to_string(stage) + " is outside 0.." +
                           std::to_string(MaxStage) + "; read as " + std::to_string(valid));
        stage = valid;
        if (gm) gm->m_GameData.CurrentStage = valid;
    }
    CurrentStage = TotalnowStage = stage;
    if (gm) CurrentPart = gm->m_GameData.CurrentPart;
    isLastStage = TotalnowStage >= MaxStage - 1;
    // Makes ScrollToStage at the end of Init work out the scroll bounds again.
    m_isScrollingInitialized = false;
    m_FramesShown = 0;
    m_LastFilledRow = 0;
    stagestarchange = false;
    playExitchk = false;
    StageClearExit = false;
    // A rebuild may put the newest stage in another row than the last one: the blank row is
    // worked out afresh, else a restore that jumps rows shows a row twice.
    _checkIndex = {-99, -99, -99, -99};
    _addindex = 0;
    _disableObjName.clear();
    _Maxdiablegameobj.clear();
    // Must run while MapGoldBoxStage still holds the value from before this rebuild, because
    // ReadMapGoldBox compares with it to keep the gold of a box whose table row has gone.
    MapGoldBoxStage = ReadMapGoldBox();

    StageDataSetting();
    StageItemSetting();
    ScrollToStage(TotalnowStage, false);
}

// Fills StageDataList so that the position in the list equals the stage index; the other methods
// index it directly on that basis. Needs TotalnowStage, MapGoldBoxStage and mapGoldBoxGold_ to be
// set.
void StageItemManager::StageDataSetting() {
    const GameManager* gm = GameManager::Instance();
    const TableDataManager* tables = TableDataManager::Instance();
    StageDataList.reserve(static_cast<size_t>(MaxStage));
    for (int i = 0; i < MaxStage; ++i) {
        auto data = std::make_shared<ScrollStageItemData>();
        data->m_StageIndex = i;
        // Table boxes appear only from the newest stage onward. A cleared stage shows a box only
        // if it is the one waiting on the map, which is set just below.
        if (i >= TotalnowStage)
            if (const GoldBoxStage* box = tables->FindGoldBox(i + 1)) {
                data->m_HasGoldBox = true;
                data->m_RewardGold = box->gold;
            }
        if (i == MapGoldBoxStage) {
            data->m_HasGoldBox = true;
            data->m_RewardGold = mapGoldBoxGold_;
        }
        // The gate lookup takes the index as it is, while the gold box and goal lookups take the
        // index plus one.
        if (const GateWay* gate = tables->FindGateWay(i)) data->m_NeedStar = gate->needstar;
        if (i > TotalnowStage) {
            data->m_ClearState = State::Inaccessible;
        } else {
            // Reached stages start as Playable and become Completed only with recorded stars. The
            // newest stage can thus be Completed as well, when its stars are recorded but the
            // advance has not happened, for example behind a gate. OnClickStageItem relies on that
            // state.
            data->m_ClearState = State::Playable;
            if (gm) {
                const auto it = gm->m_WorldData.m_DicMissionType.find(std::to_string(i + 1));
                if (it != gm->m_WorldData.m_DicMissionType.end()) data->m_MissionTypeSpriteName = GetStageTypeString(it->second);
                else engine::LogError("No goal family for stage " + std::to_string(i + 1) + " in the world data");
            }
            const int stars = gm ? const_cast<GameManager*>(gm)->m_GameData.GetBestStarCount(i + 1) : 0;
            if (stars > 0) {
                data->m_ClearState = State::Completed;
                data->m_AcquiredStar = stars;
            }
        }
        data->InitEvent();
        StageDataList.push_back(std::move(data));
    }
}

// Makes the reusable rows and connects the handlers. The list stays inactive until the rows and
// their cells are in place, and is only then sorted and shown.
void StageItemManager::StageItemSetting() {
    engine::UIWrapContent* list = m_ContentRoot.Get();
    if (!list) return;
    list->gameObject().SetActive(false);
    if (engine::UIScrollView* scroll = m_Scroll.Get()) {
        scroll->onMomentumMove.Add(this, &StageItemManager::OnMoved);
        scroll->onStoppedMoving.Add(this, &StageItemManager::OnStopMove);
    }
    list->onInitializeItem.Add(this, &StageItemManager::OnInitailizeItem);
    list->itemSize = WorldMapLayout::ItemSize;
    // Rows run from index 0 to this negative one, with room for the blank row and the closing
    // sign. With four cells a row and 100 stages it gives -(104 / 4) = -26, so 27 rows: 25 of
    // stages, one blank and one for the sign.
    list->minIndex = -((MaxStage + 4) / StageButtonCount);
    list->maxIndex = 0;
    for (int i = 0; i < WorldMapLayout::RowObjects; ++i) {
        engine::GameObject* row = engine::GameObject::Create(std::string(kRowName) + "_" + std::to_string(i), &list->transform());
        if (ScrollContainerOrigin) ScrollContainerOrigin(*row);
        else ScrollStageItemContainer::Build(*row);
        // Gives the rows distinct heights in creation order before the list sorts them.
        row->transform().SetLocalPosition({0, -static_cast<float>(i), 0});
        rows_.emplace_back(row);
        if (ScrollStageItemContainer* c = Row(row))
            for (ScrollStageItem* cell : c->Children()) {
                // Removing before adding keeps the tap handler subscribed once, even if the cell
                // came with it already attached, so that one tap does not start a stage twice.
                cell->OnStageSeleceted.Remove(this, &StageItemManager::OnClickStageItem);
                cell->OnStageSeleceted.Add(this, &StageItemManager::OnClickStageItem);
                TotalStageList.emplace_back(cell);
            }
    }
    list->gameObject().SetActive(true);
    list->SortBasedOnScrollMovement();
    // Beside the list, not in it: every child of the list is one of its rows.
    if (!ScrollContainerOrigin)
        if (engine::Transform* view = list->transform().parent()) MapDecorations::StartManager(*view, rows_);
}

// Looks a row's component up once and remembers it until ClearAll. A row without the component is
// remembered as null, so adding one later would not be noticed.
ScrollStageItemContainer* StageItemManager::Row(engine::GameObject* row) {
    if (!row) return nullptr;
    auto it = CachedComponent.find(row);
    if (it != CachedComponent.end()) return it->second.Get();
    auto* c = row->GetComponent<ScrollStageItemContainer>();
    CachedComponent.emplace(row, engine::Ref<ScrollStageItemContainer>(c));
    return c;
}

std::vector<ScrollStageItemContainer*> StageItemManager::StageItemContainers() const {
    std::vector<ScrollStageItemContainer*> out;
    for (const auto& row : rows_)
        if (row)
            if (auto* c = row->GetComponent<ScrollStageItemContainer>()) out.push_back(c);
    return out;
}

// ---- the row filler ----------------------------------------------------------------------

std::string StageItemManager::NextRowName(const std::string& name) const {
    // The number wraps at RowObjects: with eight row objects, "_6" gives "_7" and "_7" gives "_0".
    // A name without an underscore comes back unchanged.
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos) return name;
    const int n = std::atoi(name.c_str() + cut + 1);
    return name.substr(0, cut) + "_" + std::to_string((n + 1) % WorldMapLayout::RowObjects);
}

// Fills one row object for its place in the list; the list's indexes are zero or negative, so
// their absolute value is the row number. One blank row sits right after the newest stage's row,
// and the rows behind it show stages one row lower than their place. With four cells a row and
// newest stage 5, row 2 is blank for stages 8 to 11, and row 3, with base 12, shows 8 to 11.
void StageItemManager::OnInitailizeItem(engine::GameObject* rowObject, int /*wrapIndex*/, int realIndex) {
    ScrollStageItemContainer* row = Row(rowObject);
    if (!row) return;
    const int base = std::abs(realIndex * StageButtonCount);
    int first = base;
    // Only rows beyond the newest stage shift, and the blank row itself does not. The shift is 0
    // until the newest stage's cell has been filled, so that row has to be filled before the ones
    // after it.
    if (first > TotalnowStage && std::find(_checkIndex.begin(), _checkIndex.end(), first) == _checkIndex.end())
        first += _addindex;
    int count = std::min(StageButtonCount, MaxStage - base - _addindex);
    // Past the last stage there is nothing to show: a count of 0 hides the cells and brings up the
    // sign board below.
    if (first >= MaxStage) {
        first = MaxStage - 1;
        count = 0;
    }
    if (count < 0 || first < 0 || first + count > MaxStage) {
        engine::LogError("_e: the row's stages lie outside the list");
        engine::LogError("_listIndex: " + std::to_string(first));
        engine::LogError("count: " + std::to_string(count));
        count = 0;
    }
    row->SetBackGround(std::abs(realIndex) % 4 + 1);
    // Cells are placed by row number, not by stage, so the shift after the blank row does not
    // affect their layout.
    row->PlaceCells(std::abs(realIndex));
    // The way the list last moved, for the texts its cells will show next.
    const int way = std::abs(realIndex) >= m_LastFilledRow ? 1 : -1;
    m_LastFilledRow = std::abs(realIndex);
    const std::string& name = rowObject->name();
    int shown = 0;
    for (int j = 0; j < StageButtonCount; ++j) {
        ScrollStageItem* cell = row->Item(j);
        if (!cell) continue;
        if (j >= count) {
            cell->gameObject().SetActive(false);
            continue;
        }
        const int s = first + j;
        if (s == TotalnowStage) {
            // Makes up for the blank row: later rows start one row of stages earlier.
            _addindex = -StageButtonCount;
            // Finds the first stage of the row after the newest one. With four cells a row, newest
            // stage 5 gives k = 2 and offset 3, so 8; stage 7 gives k = 0 and offset 1, also 8;
            // stage 8 gives k = 1 and offset 4, so 12.
            const int k = (TotalnowStage + 1) % StageButtonCount;
            const int offset = k == 0 ? 1 : StageButtonCount + 1 - k;
            // Runs only when the newest stage has moved into another row. The blank then moves one
            // row on, hence to the next row object's name.
            if (_checkIndex[0] != TotalnowStage + offset) {
                for (int c = 0; c < 4; ++c) _checkIndex[static_cast<size_t>(c)] = TotalnowStage + offset + c;
                if (!_disableObjName.empty()) _disableObjName = NextRowName(_disableObjName);
                engine::Log("_checkIndex: " + std::to_string(_checkIndex[0] + 1) + "_" + std::to_string(_checkIndex[1] + 1) +
                            "_" + std::to_string(_checkIndex[2] + 1) + "_" + std::to_string(_checkIndex[3] + 1) +
                            " _disableObjName: " + _disableObjName);
            }
        }
        // The same stages occur twice, in the blank row and in the row behind it, so the stage
        // index alone cannot tell them apart. The row object's name does; while no name is set,
        // the first row filled with these stages takes the blank.
        const bool blank = std::find(_checkIndex.begin(), _checkIndex.end(), s) != _checkIndex.end() &&
                           (_disableObjName.empty() || _disableObjName == name);
        if (blank) {
            // The hidden cell still receives its data, so a search through the cells by stage can
            // come upon it.
            cell->Initialize(StageDataList[static_cast<size_t>(s)]);
            cell->gameObject().SetActive(false);
            _disableObjName = name;
            continue;
        }
        cell->gameObject().SetActive(true);
        cell->Initialize(StageDataList[static_cast<size_t>(s)]);
        PrepareNextNumbers(*cell, s, way);
        ++shown;
        if (s == MaxStage - 1) {
            // The banner appears on the last stage's cell only when the newest index has gone past
            // the end, that is, once the last stage is cleared.
            if (TotalnowStage == MaxStage) cell->ShowADBanner();
            // Runs once when the newest stage is among the last four indexes or past them; the
            // filled _Maxdiablegameobj then keeps it from running again until it is cleared here
            // or by Init.
            if (MaxStage - 5 < TotalnowStage && TotalnowStage <= MaxStage && _Maxdiablegameobj.empty()) {
                _disableObjName = name;
                _Maxdiablegameobj = NextRowName(name);
            } else if (TotalnowStage <= MaxStage - 5) {
                _Maxdiablegameobj.clear();
            }
        }
    }
    // The board stands for a row without stages, the fog for a row that has stages but shows none
    // of them, which is the blank row.
    row->SetPrepareBoard(count == 0);
    row->SetFog(count > 0 && shown == 0);
    PrepareSign(*row, realIndex);
}

// Hands the cell's label the texts it is likely to need when its row is reused. With eight rows of
// four cells a turn is 32 stages: the cell of index 40, moving onward, prepares "73" first and
// then "9". Indexes outside the list are left out.
void StageItemManager::PrepareNextNumbers(ScrollStageItem& cell, int stage, int way) {
    // This row object shows the stages a whole turn of the reused rows on, either way: the
    // way the list last moved first.
    const int turn = WorldMapLayout::RowObjects * StageButtonCount;
    std::vector<std::string> next;
    for (int ahead : {stage + way * turn, stage - way * turn})
        if (ahead >= 0 && ahead < MaxStage) next.push_back(std::to_string(ahead + 1));
    engine::Label* label = cell.stageNumberLabel.Get();
    if (!label) return;
    label->PrepareTexts(std::move(next));
    // A gate there shows the stars it needs, in its own label's style.
    const int ahead = stage + way * turn;
    const ScrollStageItemData* data =
        ahead >= 0 && ahead < static_cast<int>(StageDataList.size()) ? StageDataList[static_cast<size_t>(ahead)].get() : nullptr;
    engine::Label* need = cell.GateWayNeedStar.Get();
    if (need && data && data->m_NeedStar > 0 && data->m_ClearState == State::Inaccessible)
        label->PrepareTextsOf(*need, {std::to_string(data->m_NeedStar)});
}

// Accepts both the list's negative indexes and plain row numbers. The second test repeats the
// count from OnInitailizeItem, so the two have to change together.
bool StageItemManager::ShowsSign(int realIndex) const {
    const int base = std::abs(realIndex * StageButtonCount);
    return base >= MaxStage || std::min(StageButtonCount, MaxStage - base - _addindex) <= 0;
}

void StageItemManager::PrepareSign(ScrollStageItemContainer& row, int realIndex) {
    // The row object comes back a whole turn on (the end lies that way) as the end of the
    // list, showing its sign.
    if (ShowsSign(realIndex) || !ShowsSign(std::abs(realIndex) + WorldMapLayout::RowObjects)) return;
    engine::GameObject* board = row.PrepareBoard.Get();
    engine::Label* sign = board ? board->GetComponentInChildren<engine::Label>(true) : nullptr;
    ScrollStageItem* cell = row.Item(0);
    engine::Label* drawn = cell ? cell->stageNumberLabel.Get() : nullptr;
    if (sign && drawn) drawn->PrepareTextsOf(*sign, {sign->text()});
}

// Fills the placed rows again after the newest stage has changed. They go in order of row number,
// because the newest stage's row sets the shift and the blank stages that the rows after it use.
// The position is negated to match the indexes the list passes.
void StageItemManager::RefillRows() {
    engine::UIWrapContent* list = m_ContentRoot.Get();
    if (!list) return;
    std::vector<std::pair<int, engine::GameObject*>> placed;
    const auto rows = list->rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) placed.emplace_back(list->PositionOf(rows[i]), rows[i]);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) OnInitailizeItem(placed[i].second, static_cast<int>(i), -placed[i].first);
}

void StageItemManager::RecheckRows() {
    if (engine::UIWrapContent* list = m_ContentRoot.Get()) list->WrapContent();
}

// ---- scrolling ------------------------------------------------------------------------------

void StageItemManager::InitScrolling() {
    if (m_isScrollingInitialized) return;
    float h = WorldMapLayout::WindowHeight;
    float softness = WorldMapLayout::ClipSoftness;
    if (engine::UIScrollView* scroll = m_Scroll.Get()) {
        if (const auto* group = scroll->GetComponent<engine::RenderGroup>())
            if (group->clipping) h = group->clipSize.y;
        m_ScrollSpring = engine::Ref<engine::UISpringMover>(scroll->spring());
    }
    const float s = WorldMapLayout::ItemSize;
    m_ScrollPanelHeight = h;
    // The first row's end of the range. As an example, a window of 800, rows of 200 and a softness
    // of 10 give 300 - 10 + 22 = 312.
    m_ScrollMinPosition = (h - s) * 0.5f - softness + 22;
    // The far end. With the same sizes, 100 stages and four cells a row it is 200 * 26 - (500 -
    // 10) = 4710.
    m_ScrollMaxPosition = s * static_cast<float>(MaxStage / StageButtonCount + 1) - ((h + s) * 0.5f - softness);
    if (engine::UIScrollView* scroll = m_Scroll.Get()) scroll->SetBounds(m_ScrollMinPosition, m_ScrollMaxPosition);
    m_isScrollingInitialized = true;
}

// Drops the part of p within its row, then adds half a row and 30. With rows of 200, 450 becomes
// 100 + 400 + 30 = 530. Near the ends the clamp wins, so the first rows share one resting place.
float StageItemManager::GetSnapPosition(float p) const {
    const float s = WorldMapLayout::ItemSize;
    return std::clamp(s * 0.5f + (p - std::fmod(p, s)) + 30, m_ScrollMinPosition, m_ScrollMaxPosition);
}

// Moves to the row holding the stage. The smooth way only starts the spring; the direct way also
// refills the rows before returning, which StageStarSetting needs to find the stage's cell right
// afterwards.
void StageItemManager::ScrollToStage(int stageIndex, bool smooth) {
    InitScrolling();
    const float p = GetSnapPosition(static_cast<float>(stageIndex / StageButtonCount) * WorldMapLayout::ItemSize);
    engine::UIScrollView* scroll = m_Scroll.Get();
    if (!scroll) return;
    if (smooth) {
        if (engine::UISpringMover* spring = m_ScrollSpring.Get()) spring->Begin(scroll->OnAxis(scroll->transform().localPosition(), {0, p, 0}));
        return;
    }
    scroll->MoveTo(p);
    if (engine::UIWrapContent* list = m_ContentRoot.Get()) list->WrapContent();
    // Drops a second wrap still pending from an earlier jump, so only one is waiting at a time.
    StopRoutine(rewrap_);
    rewrap_ = StartRoutine(CO_Rewrap());
}

// Wraps the rows once more on the next frame, after the jump that ScrollToStage has already
// wrapped once.
engine::Routine StageItemManager::CO_Rewrap() {
    co_await engine::NextFrame{};
    if (engine::UIWrapContent* list = m_ContentRoot.Get()) list->WrapContent();
}

void StageItemManager::ScrollToTotalNowStage(bool smooth) { ScrollToStage(TotalnowStage, smooth); }

void StageItemManager::SnapScroll() {
    engine::UIScrollView* scroll = m_Scroll.Get();
    engine::UISpringMover* spring = m_ScrollSpring.Get();
    if (!scroll || !spring) return;
    spring->Begin(scroll->OnAxis(scroll->transform().localPosition(), {0, GetSnapPosition(scroll->position()), 0}));
}

// Hands over to the spring once the momentum has nearly died out, instead of letting the list
// drift to a stop between two rows.
void StageItemManager::OnMoved(float magnitude) {
    if (std::abs(magnitude) < SnapMinimumMagnitude) SnapScroll();
}

bool StageItemManager::IsFarFromNewest(float position) const {
    const float r = static_cast<float>(TotalnowStage / StageButtonCount) * WorldMapLayout::ItemSize;
    // Clamped so that pulling the list beyond its ends does not count as distance from the newest
    // stage.
    const float y = std::clamp(position, m_ScrollMinPosition, m_ScrollMaxPosition);
    return std::abs(y - r) >= FarFromNewestStage;
}

void StageItemManager::Update() {
    const engine::UIScrollView* scroll = m_Scroll.Get();
    if (!scroll || !m_isScrollingInitialized) return;
    // The art of rows further down, painted a little a frame before it comes into view, once
    // the map's opening pops (texts rendered at every size they pass) are over.
    if (m_FramesShown < kOpeningFrames) ++m_FramesShown;
    else engine::SpriteLibrary::Instance().PaintAhead(kPaintAheadPixels);
    // Listeners are called each frame, not just on a change, and get true while the list is far
    // from the newest stage.
    OnTotalNowStageVisible.Invoke(IsFarFromNewest(scroll->position()));
}

// ---- cells ---------------------------------------------------------------------------------

StageItemManager::State StageItemManager::GetStageClearState(int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(StageDataList.size())) return State::Inaccessible;
    return StageDataList[static_cast<size_t>(stageIndex)]->m_ClearState;
}

// Returns the first cell holding that stage, or null when none of the reused rows holds it. It
// does not check whether the cell is shown.
ScrollStageItem* StageItemManager::FindStageItemByData(const ScrollStageItemData* data) const {
    if (!data) return nullptr;
    for (const auto& ref : TotalStageList) {
        ScrollStageItem* cell = ref.Get();
        if (cell && cell->Data() && cell->Data()->m_StageIndex == data->m_StageIndex) return cell;
    }
    return nullptr;
}

std::string StageItemManager::GetStageTypeString(MissionType type) {
    switch (type) {
    case MissionType::OrderN:
    case MissionType::OrderS: return "button0";
    case MissionType::Wafer: return "button1";
    case MissionType::Food: return "button2";
    case MissionType::Bear: return "button3";
    case MissionType::IceCream: return "button4";
    case MissionType::Jam: return "button5";
    case MissionType::Stele: return "button6";
    default: return "";
    }
}

// There is one mark for the whole map, moved from cell to cell. PlayableStageContainer remembers
// which background holds it.
void StageItemManager::PlayalbeStageSet(engine::Transform* background) {
    engine::GameObject* mark = PlayableStageInstance.Get();
    if (!background || !mark) return;
    mark->transform().SetParent(background, false);
    PlayableStageContainer = engine::Ref<engine::GameObject>(&background->gameObject());
    mark->SetActive(true);
}

void StageItemManager::PlayableStageRelease(engine::Transform* background) {
    engine::GameObject* mark = PlayableStageInstance.Get();
    // Only the present holder can give the mark back. A reused cell that lets go late would
    // otherwise take it from the cell that has received it since.
    if (!background || !mark || PlayableStageContainer.Get() != &background->gameObject()) return;
    mark->transform().SetParent(&transform(), false);
    PlayableStageContainer = {};
    mark->SetActive(false);
}

// When the effect or the background is missing, onComplete is not called.
void StageItemManager::BreakableStageSet(engine::Transform* background, std::function<void()> onComplete) {
    BreakableStage* effect = BreakableStageInstance.Get();
    if (!effect || !background) return;
    effect->Init(background);
    effect->Run(std::move(onComplete));
}

std::string StageItemManager::GetRandomADBannerSpriteName() {
    _ADBannerSpriteNameindex = engine::Random::Range(0, WorldMapSprites::BannerPictures);
    engine::Log("_ADBannerSpriteNameindex: " + std::to_string(_ADBannerSpriteNameindex));
    return "ad_banner_" + std::to_string(_ADBannerSpriteNameindex);
}

void StageItemManager::OnClickStageBanner() {
    // Our cross-promotion pages are not part of this build: the tap is only logged.
    engine::Log("Stage banner " + std::to_string(_ADBannerSpriteNameindex));
}

// Compares data pointers, and skips inactive cells so that hidden ones do not start the effect.
// StopCurrentSelectStageItem has no such test and stops it on hidden cells as well.
void StageItemManager::PlayCurrentSelectStageItem() {
    if (isLastStage && TotalnowStage >= MaxStage) return;
    if (TotalnowStage < 0 || TotalnowStage >= static_cast<int>(StageDataList.size())) return;
    for (const auto& ref : TotalStageList) {
        ScrollStageItem* cell = ref.Get();
        if (cell && cell->gameObject().activeSelf() && cell->Data() == StageDataList[static_cast<size_t>(TotalnowStage)].get())
            cell->PlaySelectVisible();
    }
}

void StageItemManager::StopCurrentSelectStageItem() {
    if (TotalnowStage < 0 || TotalnowStage >= static_cast<int>(StageDataList.size())) return;
    for (const auto& ref : TotalStageList) {
        ScrollStageItem* cell = ref.Get();
        if (cell && cell->Data() == StageDataList[static_cast<size_t>(TotalnowStage)].get()) cell->StopSelectVisible();
    }
}

// ---- taps and the after-stage flows -----------------------------------------------------------

void StageItemManager::OnClickStageItem(ScrollStageItemData* data) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !data || !gm->m_isTouch) return;
    // From the last stage on, the flag is dropped so that it cannot block taps; elsewhere taps are
    // ignored while it is set.
    if (TotalnowStage >= MaxStage - 1) gm->newstageclear = false;
    if (gm->newstageclear) return;
    const int index = data->m_StageIndex;
    if (index > TotalnowStage) {
        // The gated stage right after a cleared newest one: the gate asks for its stars.
        if (index == TotalnowStage + 1 && GetStageClearState(TotalnowStage) == State::Completed && GateWayChk())
            NextStageDataUpdate();
        return;
    }
    // Checked before anything is changed, so a stage that cannot be loaded leaves the map as it
    // was.
    if (!StageReady(index + 1)) return;
    Singleton<SoundManager>::Instance()->PlayEffect("play_click");
    StopCurrentSelectStageItem();
    gm->newstageclear = false;
    nowplaystage = index;
    // Marks this play as one that may advance the map; StageStarSetting reads it when the stage is
    // over.
    if (index == TotalnowStage) nextplaychk = true;
    gm->m_specialmissionchk = false;
    gm->m_specialmissionstart = false;
    gm->SetGameState(GAMESTATE::ThreeMatch);
    gm->GameStart(index + 1);
}

// Goes through the tap handler, so the same checks apply. Once the last stage is cleared,
// CurrentStage lies outside the list and nothing happens.
void StageItemManager::StartCurLevelStage() {
    if (CurrentStage >= 0 && CurrentStage < static_cast<int>(StageDataList.size()))
        OnClickStageItem(StageDataList[static_cast<size_t>(CurrentStage)].get());
}

void StageItemManager::SetPlayable(int i) {
    if (i < 0 || i >= static_cast<int>(StageDataList.size())) return;
    ScrollStageItemData& data = *StageDataList[static_cast<size_t>(i)];
    data.ClearState(State::Playable);
    if (const GameManager* gm = GameManager::Instance()) {
        const auto it = gm->m_WorldData.m_DicMissionType.find(std::to_string(i + 1));
        data.MissionTypeSpriteName(it != gm->m_WorldData.m_DicMissionType.end() ? GetStageTypeString(it->second) : "");
    }
}

// The box stays only on the stage whose box waits on the map. KeepGoldBoxForMap sets the flag
// itself, so it may be called before or after this.
void StageItemManager::SetCompleted(int i, int stars) {
    if (i < 0 || i >= static_cast<int>(StageDataList.size())) return;
    ScrollStageItemData& data = *StageDataList[static_cast<size_t>(i)];
    data.ClearState(State::Completed);
    data.AcquiredStar(stars);
    data.HasGoldBox(i == MapGoldBoxStage);
}

void StageItemManager::Announce(int i, bool quiet) {
    if (i >= 0 && i < static_cast<int>(StageDataList.size())) StageDataList[static_cast<size_t>(i)]->InvokeEvent(quiet);
}

// Shows the result of the stage just played and advances if it was the newest one. The list jumps
// to the stage first, so that a row holds its cell when the cell is looked up.
void StageItemManager::StageStarSetting(int stars) {
    GameManager* gm = GameManager::Instance();
    ScrollToStage(nowplaystage, false);
    SetCompleted(nowplaystage, stars);
    if (nowplaystage >= 0 && nowplaystage < static_cast<int>(StageDataList.size()))
        if (ScrollStageItem* cell = FindStageItemByData(StageDataList[static_cast<size_t>(nowplaystage)].get()))
            cell->StopSelectVisible();
    // A replay of an older stage ends here, as does a result while m_ratepopchk is set. In the
    // second case nextplaychk stays true, so the advance remains open.
    if (!nextplaychk || (gm && gm->m_ratepopchk)) {
        Announce(nowplaystage, false);
        return;
    }
    Announce(nowplaystage, !playExitchk);
    // The gate before the next stage holds the advance until its stars are there (or it
    // is unlocked with gold, which advances through the popup's close).
    if (!GateWayChk()) {
        // The advance is given up for now, and newstageclear is cleared because OnClickStageItem
        // would otherwise ignore the tap that asks the gate again.
        nextplaychk = false;
        if (gm) gm->newstageclear = false;
        return;
    }
    NextStageDataUpdate();
}

// Moves the newest stage on by one, in the list, the game data and the stored keys. The callers
// here run GateWayChk first, as this method does not look at the gate.
void StageItemManager::NextStageDataUpdate() {
    GameManager* gm = GameManager::Instance();
    if (TotalnowStage >= MaxStage) return;
    CurrentStage += 1;
    TotalnowStage += 1;
    if (gm) gm->m_GameData.CurrentStage = TotalnowStage;
    CheckLastStageItem();
    // The last stage opens like any other: it is playable from the moment it is reached.
    if (TotalnowStage < MaxStage) {
        SetPlayable(TotalnowStage);
        Announce(TotalnowStage, !playExitchk);
    }
    Singleton<SoundManager>::Instance()->PlayEffect("5m");
    if (gm) gm->newstageclear = false;
    nextplaychk = false;
    SaveProgress(CurrentStage, CurrentPart);
    // Comes after the new index and the Playable state are set, because the filler reads both, and
    // it may move the blank row.
    RefillRows();
    // Must follow the reset of nextplaychk above, since NextStagePlay sets it again for the stage
    // it starts. playExitchk is cleared only after this last use.
    if (!playExitchk) NextStagePlay();
    if (gm) gm->playquitchk = false;
    playExitchk = false;
    PlayCurrentSelectStageItem();
}

void StageItemManager::NextStagePlay() {
    GameManager* gm = GameManager::Instance();
    nextplaychk = true;
    if (!gm) return;
    gm->playquitchk = false;
    nowplaystage = TotalnowStage;
    // When the stage cannot be loaded the player goes back to the map, unless already there. This
    // also answers for the number after the last stage.
    if (!StageReady(TotalnowStage + 1)) {
        if (gm->GetGameState() != GAMESTATE::WorldMap) gm->SetGameState(GAMESTATE::WorldMap);
        return;
    }
    gm->SetGameState(GAMESTATE::ThreeMatch);
    gm->GameStart(TotalnowStage + 1);
}

bool StageItemManager::StageReady(int stageNumber) {
    if (DataManager::LoadStage(stageNumber, 0)) return true;
    engine::LogWarning("stage " + std::to_string(stageNumber) + " is not out yet: the map stays");
    return false;
}

// Advances straight from the stage just played, with the stars in rewardstar and without asking
// the gate. It expects nowplaystage to be the newest stage, since it opens nowplaystage + 1 while
// raising TotalnowStage by one.
void StageItemManager::DirNextStage() {
    const bool wasLast = nowplaystage >= MaxStage - 1;
    SetCompleted(nowplaystage, rewardstar);
    if (!wasLast) Announce(nowplaystage, true);
    CurrentStage += 1;
    TotalnowStage += 1;
    if (GameManager* gm = GameManager::Instance()) gm->m_GameData.CurrentStage = TotalnowStage;
    CheckLastStageItem();
    SaveProgress(CurrentStage, CurrentPart);
    // After the last stage the raised index is already saved, but there is no further stage to
    // open or start.
    if (wasLast) return;
    SetPlayable(nowplaystage + 1);
    Announce(nowplaystage + 1, true);
    NextStagePlay();
}

// True on the last stage and also past it: with 100 stages, for 99 and 100.
bool StageItemManager::CheckLastStageItem() {
    isLastStage = TotalnowStage >= MaxStage - 1;
    return isLastStage;
}

// Asks whether the stage after the newest one may open. It is more than a test: when stars are
// missing it pushes the gate popup before returning false. No next stage, or one without a needed
// star count, passes.
bool StageItemManager::GateWayChk() {
    const int next = TotalnowStage + 1;
    if (next >= MaxStage || next >= static_cast<int>(StageDataList.size())) return true;
    const int need = StageDataList[static_cast<size_t>(next)]->m_NeedStar;
    if (need <= 0) return true;
    // Kept before the popup is pushed, so the needed count is already in place when it opens.
    needStar_ = need;
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->m_GameData.MyStar >= needStar_) return true;
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->popup_index = PopupIndex::Gate;
    popups->Popup_Push();
    return false;
}

// ---- the map's gold boxes -----------------------------------------------------------------------

int StageItemManager::ReadMapGoldBox() {
    const int stored = Prefs::GetInt(MapGoldBoxKey, -1);
    int stage = std::clamp(stored, -1, MaxStage - 1);
    if (stage != stored)
        engine::LogWarning("The record's waiting gold box " + std::to_string(stored) + " is outside -1.." +
                           std::to_string(MaxStage - 1) + "; read as " + std::to_string(stage));
    if (stage < 0) return -1;
    // A box can wait only on a stage before the newest: with newest stage 12, index 11 is accepted
    // and 12 is refused.
    if (stage >= TotalnowStage) {
        engine::LogWarning("The record's waiting gold box " + std::to_string(stage) + " is on a stage not cleared yet; none waits");
        return -1;
    }
    // The box's table row goes once it is paid (for the rest of the run): a rebuild in the
    // same run keeps the gold it had.
    const TableDataManager* tables = TableDataManager::Instance();
    const GoldBoxStage* row = tables ? tables->FindGoldBox(stage + 1) : nullptr;
    if (row && row->gold > 0) {
        mapGoldBoxGold_ = row->gold;
    } else if (!(stage == MapGoldBoxStage && mapGoldBoxGold_ > 0)) {
        engine::LogWarning("The record's waiting gold box " + std::to_string(stage) + " has no gold box of gold; none waits");
        return -1;
    }
    return stage;
}

// Leaves a stage's box to be opened on the map. Only one can wait, so a new one replaces the box
// on another stage, whose cell is told at once.
void StageItemManager::KeepGoldBoxForMap(int stageIndex, int gold) {
    if (stageIndex < 0 || stageIndex >= MaxStage || gold <= 0) {
        engine::LogWarning("No map gold box of " + std::to_string(gold) + " gold for stage index " + std::to_string(stageIndex));
        return;
    }
    const int size = static_cast<int>(StageDataList.size());
    if (MapGoldBoxStage >= 0 && MapGoldBoxStage != stageIndex && MapGoldBoxStage < size) {
        StageDataList[static_cast<size_t>(MapGoldBoxStage)]->HasGoldBox(false);
        Announce(MapGoldBoxStage, true);
    }
    MapGoldBoxStage = stageIndex;
    mapGoldBoxGold_ = gold;
    if (stageIndex < size) {
        ScrollStageItemData& data = *StageDataList[static_cast<size_t>(stageIndex)];
        data.RewardGold(gold);
        data.HasGoldBox(true);
    }
    // Stores the stage only, not the amount; ReadMapGoldBox finds the gold again after a restart.
    Prefs::SetInt(MapGoldBoxKey, stageIndex);
}

bool StageItemManager::CanOpenGoldBox(int stageIndex) const {
    return stageIndex >= 0 && stageIndex == MapGoldBoxStage && GetStageClearState(stageIndex) == State::Completed;
}

// Gives up the waiting box and leaves its amount in LastGettedGold; it adds nothing to the
// player's gold itself. The box is cleared in the same call, so a second call returns false and
// leaves the amount as it was.
bool StageItemManager::HandOverMapGoldBox() {
    if (MapGoldBoxStage < 0) {
        engine::LogWarning("A map gold box opened with no box waiting");
        return false;
    }
    // Taken before the reset, as the stage is still needed to remove the box from its data.
    const int stage = MapGoldBoxStage;
    LastGettedGold = mapGoldBoxGold_;
    LastGoldBoxPaid = true;
    MapGoldBoxStage = -1;
    mapGoldBoxGold_ = 0;
    if (stage < static_cast<int>(StageDataList.size())) StageDataList[static_cast<size_t>(stage)]->HasGoldBox(false);
    Prefs::SetInt(MapGoldBoxKey, -1);
    // Saved at once, so a restart does not bring the opened box back.
    Prefs::Save();
    return true;
}
