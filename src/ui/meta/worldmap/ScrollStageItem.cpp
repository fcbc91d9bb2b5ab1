/*
 * Draws one stage of the map on a cell that is bound to new data again and again. Build makes the
 * child objects once; Initialize then subscribes to a stage's data and runs the setting methods,
 * and later changes arrive through OnStageDataUpdated, which redraws what the flags name. The data
 * is held weakly, so methods that read it check for null first. StageItemManager is the shared
 * partner: it tells which stage is newest and whether a gold box may open, and it is told which
 * cell's BGRoot is the playable one.
 */
#include "ui/meta/worldmap/ScrollStageItem.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/EnumFlagsHelper.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/OpenGoldBox.h"
#include "ui/meta/worldmap/gateway.h"
#include "ui/meta/worldmap/WorldMapLayout.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

namespace {
using engine::GameObject;
using engine::UISprite;

constexpr float kStarSize = 30; // the star sprites' own size: drawn without scaling
// Left to right, indexed like star and StarBG; the middle star sits 8 units lower than the outer
// two.
constexpr engine::Vec2 kStarPlaces[3] = {{-30, -50}, {0, -58}, {30, -50}};
constexpr engine::Vec2 kMapBoxPlace{-40, 30};
constexpr engine::Vec2 kMapBoxSize{56, 48};


// Accepts both object and component references and ignores empty ones. SetActive is called just
// when the state differs, so redrawing a cell with unchanged data doesn't touch its children.
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
    if (T* t = r.Get()) {
        GameObject& go = [&]() -> GameObject& {
            if constexpr (std::is_same_v<T, GameObject>) return *t;
            else return t->gameObject();
        }();
        if (go.activeSelf() != on) go.SetActive(on);
    }
}
} // namespace

// Expects a bare object and leaves the cell unbound: the frame, gate, closed box and banner start
// hidden, and Initialize decides what appears. The last number given to each MakeSprite call rises
// from the frame at 9 to the banner at 21, with the two labels' sorting orders, 14 and 19, fitted
// in between.
ScrollStageItem* ScrollStageItem::Build(GameObject& cell) {
    WorldMapSprites::Register();
    engine::Transform& root = cell.transform();
    auto* self = cell.AddComponent<ScrollStageItem>();
    auto* box = cell.AddComponent<engine::BoxCollider2D>();
    box->size = {WorldMapLayout::CellSize, WorldMapLayout::CellSize};
    auto* button = cell.AddComponent<engine::Button>();
    button->onClick.Add(self, &ScrollStageItem::StageSelect);

    GameObject* bgRoot = GameObject::Create("BGRoot", &root);
    self->BGRoot = engine::Ref<GameObject>(bgRoot);
    self->VisibleBG = engine::Ref<GameObject>(
        &PlainWidgets::MakeSprite(root, "VisibleBG", WorldMapSprites::Highlight, {0, 0}, {128, 128}, 9)->gameObject());
    self->StageBG = engine::Ref<UISprite>(PlainWidgets::MakeSprite(root, "StageBG", WorldMapSprites::StageLocked, {0, 0},
                                                 {WorldMapLayout::CellSize, WorldMapLayout::CellSize}, 10));
    // Has to follow the creation of StageBG, because the tint target is read from that reference
    // at once.
    button->SetTintTarget(self->StageBG.Get());
    self->StageTypeSprite = engine::Ref<UISprite>(PlainWidgets::MakeSprite(root, "StageType", "button0", {36, 34}, {34, 34}, 13));
    GameObject* number = GameObject::Create("StageNumber", &root);
    number->transform().SetLocalPosition({0, 4, 0});
    auto* label = number->AddComponent<engine::Label>("");
    label->fontSize = 34;
    label->sortingOrder = 14;
    label->outlineWidth = 2.5f;
    label->outlineColor = engine::Color::FromBytes(110, 30, 60);
    self->stageNumberLabel = engine::Ref<engine::Label>(label);
    for (int i = 0; i < 3; ++i) {
        self->StarBG[i] = engine::Ref<UISprite>(
            PlainWidgets::MakeSprite(root, "StarBG", WorldMapSprites::StarSlotOpen, kStarPlaces[i], {kStarSize, kStarSize}, 15));
        self->star[i] =
            engine::Ref<UISprite>(PlainWidgets::MakeSprite(root, "Star", WorldMapSprites::Star, kStarPlaces[i], {kStarSize, kStarSize}, 16));
    }
    self->Lock = engine::Ref<GameObject>(&PlainWidgets::MakeSprite(root, "Lock", WorldMapSprites::Lock, {0, -30}, {40, 44}, 17)->gameObject());
    UISprite* gate = PlainWidgets::MakeSprite(root, "GateWay", "1_GateWay", {0, 10}, {104, 114}, 18);
    GameObject* need = GameObject::Create("NeedStar", &gate->transform());
    need->transform().SetLocalPosition({0, -30, 0});
    auto* needLabel = need->AddComponent<engine::Label>("");
    needLabel->fontSize = 24;
    needLabel->sortingOrder = 19;
    needLabel->outlineWidth = 2;
    gate->gameObject().AddComponent<gateway>()->gatewaybg = engine::Ref<UISprite>(gate);
    self->GateWay = engine::Ref<GameObject>(&gate->gameObject());
    self->GateWayNeedStar = engine::Ref<engine::Label>(needLabel);
    self->closeGoldboxInstance =
        engine::Ref<GameObject>(&PlainWidgets::MakeSprite(root, "GoldBox", WorldMapSprites::GoldBoxClosed, {-40, 30}, {44, 38}, 20)->gameObject());
    UISprite* banner = PlainWidgets::MakeSprite(root, "ADBanner", "ad_banner_0", {0, -95}, {120, 60}, 21);
    // The banner gets a collider and button of its own, apart from the cell's. Its click handler
    // is added later by ShowADBanner, once the list is at hand.
    auto* bannerBox = banner->gameObject().AddComponent<engine::BoxCollider2D>();
    bannerBox->size = {120, 60};
    banner->gameObject().AddComponent<engine::Button>();
    self->_ADBanner = engine::Ref<GameObject>(&banner->gameObject());
    Show(self->_ADBanner, false);
    Show(self->VisibleBG, false);
    Show(self->GateWay, false);
    Show(self->closeGoldboxInstance, false);
    return self;
}

// If the data has already been dropped, lock gives null and there is nothing to leave; the weak
// pointer is cleared either way.
void ScrollStageItem::Unbind() {
    if (auto old = data_.lock()) old->OnDataUpdate.Remove(this, &ScrollStageItem::OnStageDataUpdated);
    data_.reset();
}

void ScrollStageItem::Initialize(const std::shared_ptr<ScrollStageItemData>& data) {
    StageItemManager* list = StageItemManager::Instance();
    // Done before the new binding is drawn: if the new stage is Playable, StageBGSetting registers
    // this same BGRoot again, and a release after that would undo it.
    if (list) list->PlayableStageRelease(BGRoot ? &BGRoot->transform() : nullptr);
    Unbind();
    data_ = data;
    // Null data leaves the cell unbound with its old pictures still in place.
    if (!data) return;
    data->OnDataUpdate.Add(this, &ScrollStageItem::OnStageDataUpdated);
    gameObject().SetName("Stage_" + std::to_string(data->m_StageIndex + 1));

    StageBGSetting(data->m_ClearState);
    StageTypeSetting(data->m_MissionTypeSpriteName);
    GoldBoxSetting(data->m_HasGoldBox);
    StageNumberSetting(data->m_StageIndex);
    StageStarSetting(data->m_ClearState, data->m_AcquiredStar);
    GateWaySetting();

    // The first binding draws the stage without the blinking frame, even for the newest stage.
    // PlaySelectVisible also refuses to run until made_ is set, so blinking can begin from the
    // second binding on.
    if (!made_) {
        made_ = true;
        StopSelectVisible();
        return;
    }
    if (list && data->m_StageIndex == list->TotalnowStage) {
        PlaySelectVisible();
        return;
    }
    StopSelectVisible();
}

// Handles several flags in one call. The ClearState step redraws the stars with acquiredStar_, the
// count already drawn, and not the new one; the AcquiredStarChanged step further down can then
// still see how many stars were gained.
void ScrollStageItem::OnStageDataUpdated(Flag flags, bool quiet) {
    ScrollStageItemData* data = Data();
    if (!data) return;
    using EnumFlagsHelper::IsSet;
    if (IsSet(flags, Flag::ClearState)) {
        const State state = data->m_ClearState;
        if (quiet || state == State::Playable) {
            StageBGSetting(state);
        } else if (state == State::Completed) {
            // A finished stage gives up its place as the playable cell before its background is
            // redrawn.
            if (StageItemManager* list = StageItemManager::Instance())
                list->PlayableStageRelease(BGRoot ? &BGRoot->transform() : nullptr);
            StageBGSetting(state);
        }
        // The lock, the gate and the star slots follow the state.
        StageStarSetting(state, acquiredStar_);
        GateWaySetting();
    }
    if (IsSet(flags, Flag::HasGoldBox)) GoldBoxSetting(data->m_HasGoldBox);
    if (IsSet(flags, Flag::StageIndex)) StageNumberSetting(data->m_StageIndex);
    if (IsSet(flags, Flag::MissionTypeSpriteName)) StageTypeSetting(data->m_MissionTypeSpriteName);
    if (IsSet(flags, Flag::AcquiredStarChanged)) {
        // A quiet update or a hidden cell takes the full redraw, which also records the count.
        if (quiet || !gameObject().activeInHierarchy()) {
            StageStarSetting(data->m_ClearState, data->m_AcquiredStar);
        } else {
            m_nowStar = data->m_AcquiredStar;
            if (m_nowStar > acquiredStar_) {
                // Adds just the newly earned stars: going from 1 to 3 shows indexes 1 and 2 and
                // leaves index 0 alone. The bound of 3 keeps a larger count inside the array.
                for (int i = acquiredStar_; i < m_nowStar && i < 3; ++i) Show(star[i], true);
                acquiredStar_ = m_nowStar;
            }
        }
    }
}

void ScrollStageItem::StageSelect() {
    ScrollStageItemData* data = Data();
    if (!data) {
        engine::LogError("[ScrollStageItem]StageSelect but Data is Null");
        return;
    }
    OnStageSeleceted.Invoke(data);
}

// Playable and Completed share the open picture; they differ in that Playable also registers
// BGRoot with the list.
void ScrollStageItem::StageBGSetting(State state) {
    UISprite* bg = StageBG.Get();
    if (!bg) return;
    if (state == State::Inaccessible) {
        bg->SetSprite(WorldMapSprites::StageLocked);
        return;
    }
    if (state == State::Playable)
        if (StageItemManager* list = StageItemManager::Instance()) list->PlayalbeStageSet(BGRoot ? &BGRoot->transform() : nullptr);
    bg->SetSprite(WorldMapSprites::StageOpen);
}

void ScrollStageItem::StageTypeSetting(const std::string& icon) {
    if (icon.empty()) {
        Show(StageTypeSprite, false);
        return;
    }
    if (UISprite* s = StageTypeSprite.Get()) s->SetSprite(icon);
    Show(StageTypeSprite, true);
}

// Indexes count from 0 and the label from 1, so index 0 reads "1".
void ScrollStageItem::StageNumberSetting(int index) {
    if (engine::Label* l = stageNumberLabel.Get()) l->SetText(std::to_string(index + 1));
}

// Sets everything that depends on state and count together. With Completed and a count of 2, all
// three slots take the completed picture, stars 0 and 1 show, star 2 hides and the lock goes away.
// An Inaccessible stage hides the slots and shows the lock. The count is stored in acquiredStar_
// as the base for the next gain.
void ScrollStageItem::StageStarSetting(State state, int count) {
    const char* slot = state == State::Completed ? WorldMapSprites::StarSlotCompleted : WorldMapSprites::StarSlotOpen;
    for (int i = 0; i < 3; ++i) {
        if (UISprite* s = StarBG[i].Get()) s->SetSprite(slot);
        Show(StarBG[i], state != State::Inaccessible);
        Show(star[i], i < count);
    }
    acquiredStar_ = count;
    Show(Lock, state == State::Inaccessible);
}

// Shows at most one kind of box: the plain closed picture while the stage can't open it yet, or
// the tappable pair once CanOpenGoldBox agrees. Without data or a list the box counts as not
// openable. With show false both are taken away.
void ScrollStageItem::GoldBoxSetting(bool show) {
    const ScrollStageItemData* data = Data();
    const StageItemManager* list = StageItemManager::Instance();
    const bool openable = show && data && list && list->CanOpenGoldBox(data->m_StageIndex);
    Show(closeGoldboxInstance, show && !openable);
    Show(openGoldboxInstance, false);
    if (openable) MakeMapGoldBox(data->m_StageIndex);
    else DropMapGoldBox();
}

// A fresh pair for every box that waits on this cell, so that the open box starts anew.
void ScrollStageItem::MakeMapGoldBox(int stageIndex) {
    if (mapBox_ && mapBoxStage_ == stageIndex) return; // kept as it is, mid-opening too
    DropMapGoldBox();
    engine::Transform& root = transform();
    GoldBox* box = GoldBox::Make(root, "GoldBox_" + std::to_string(stageIndex + 1), kMapBoxPlace, kMapBoxSize);
    OpenGoldBox* open = OpenGoldBox::Make(root, "OpenGoldBox", kMapBoxPlace, kMapBoxSize);
    box->OpenGoldBox = engine::Ref<GameObject>(&open->gameObject());
    // The handler captures a checked reference instead of a bare this, so a tap has no effect once
    // the cell is gone.
    engine::Ref<ScrollStageItem> self(this);
    box->GetComponent<engine::Button>()->onClick.Add([self] {
        if (ScrollStageItem* cell = self.Get()) cell->OpenMapGoldBox();
    });
    mapBox_ = engine::Ref<GoldBox>(box);
    mapBoxOpen_ = engine::Ref<GameObject>(&open->gameObject());
    mapBoxStage_ = stageIndex;
}

// Destroys both halves of the pair and resets the stage to -1, the value for no box. Works equally
// when there is no pair.
void ScrollStageItem::DropMapGoldBox() {
    if (GoldBox* box = mapBox_.Get()) GameObject::Destroy(&box->gameObject());
    if (GameObject* open = mapBoxOpen_.Get()) GameObject::Destroy(open);
    mapBox_ = {};
    mapBoxOpen_ = {};
    mapBoxStage_ = -1;
}

// The conditions are asked again at the moment of the tap, since touch input and the right to open
// may have changed after the box was drawn. A box that is already hidden is refused, so it can't
// be opened twice.
void ScrollStageItem::OpenMapGoldBox() {
    GoldBox* box = mapBox_.Get();
    const GameManager* gm = GameManager::Instance();
    const StageItemManager* list = StageItemManager::Instance();
    if (!box || !gm || !gm->m_isTouch || !list || !list->CanOpenGoldBox(mapBoxStage_)) return;
    if (!box->gameObject().activeInHierarchy()) return;
    box->openAniSetting();
}

void ScrollStageItem::GateWaySetting() {
    const ScrollStageItemData* data = Data();
    // Both conditions are needed: a locked stage that asks for no stars shows just its lock, and a
    // gate disappears as soon as its stage is no longer Inaccessible.
    const bool gated = data && data->m_NeedStar > 0 && data->m_ClearState == State::Inaccessible;
    Show(GateWay, gated);
    if (!gated) return;
    if (engine::Label* l = GateWayNeedStar.Get()) l->SetText(std::to_string(data->m_NeedStar));
    const TableDataManager* tables = TableDataManager::Instance();
    // The leading :: picks the table's row type; inside this class the plain name GateWay means
    // the member. Without a table or a row for the stage, theme 0 is used.
    const ::GateWay* row = tables ? tables->FindGateWay(data->m_StageIndex) : nullptr;
    if (auto* picture = GateWay->GetComponent<gateway>()) picture->gatewaybgsetting(row ? row->theme : 0);
}

// Does nothing while a blink is running, so two routines never toggle the same frame. The banner
// is handled before the activity check and is therefore prepared on a hidden cell too; the routine
// isn't started there, and running_ stays false so that a later call can start it.
void ScrollStageItem::PlaySelectVisible() {
    if (running_ || !made_) return;
    ShowADBanner();
    if (!gameObject().activeInHierarchy()) return;
    Show(VisibleBG, true);
    blink_ = StartRoutine(Blink());
    running_ = true;
}

// Can be called when nothing is blinking, as Initialize does on the first binding.
void ScrollStageItem::StopSelectVisible() {
    Show(_ADBanner, false);
    Show(VisibleBG, false);
    StopRoutine(blink_);
    running_ = false;
}

// Adds up frame time and toggles once the sum reaches visibleTime. The sum restarts from 0 and
// drops the excess: with 0.1 second frames and 0.75 seconds, the toggle comes on the eighth frame,
// at 0.8. One very long frame still toggles just once.
engine::Routine ScrollStageItem::Blink() {
    float sum = 0;
    for (;;) {
        co_await engine::NextFrame{};
        sum += engine::Time::deltaTime;
        if (sum < visibleTime) continue;
        sum = 0;
        if (GameObject* v = VisibleBG.Get()) v->SetActive(!v->activeSelf());
    }
}

void ScrollStageItem::ShowADBanner() {
    StageItemManager* list = StageItemManager::Instance();
    // The banner stands only on the last stage once every stage is cleared.
    const ScrollStageItemData* data = Data();
    // Stage indexes start at 0 while the two totals are compared as counts: with a MaxStage of
    // 100, the banner needs TotalnowStage to be at least 100 and stands on index 99.
    if (!list || !data || list->TotalnowStage < list->MaxStage || data->m_StageIndex != list->MaxStage - 1) return;
    GameObject* banner = _ADBanner.Get();
    if (!banner) return;
    banner->SetActive(true);
    const std::string picture = list->GetRandomADBannerSpriteName();
    if (auto* s = banner->GetComponent<UISprite>()) s->SetSprite(picture);
    // The picture is drawn afresh on each call, but the handler is added just to an empty event;
    // otherwise one tap would be reported several times.
    if (auto* b = banner->GetComponent<engine::Button>())
        if (b->onClick.empty()) b->onClick.Add(list, &StageItemManager::OnClickStageBanner);
}

// Changes the visible stars and m_nowStar but not acquiredStar_, so the next gain is still
// measured from the count recorded before.
void ScrollStageItem::DirachiveStarSetting(int count) {
    m_nowStar = count;
    for (int i = 0; i < 3; ++i) Show(star[i], i < count);
}

// Without this reset PlaySelectVisible would take the blink for running and return early.
void ScrollStageItem::OnDisable() {
    // The blinking task ends with the object; the next Initialize of the newest stage restarts it.
    running_ = false;
}

// The stage data can outlive the cell, and its event would otherwise keep a handler on a destroyed
// object.
void ScrollStageItem::OnDestroy() { Unbind(); }
