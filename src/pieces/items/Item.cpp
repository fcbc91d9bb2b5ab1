/*
 * Gives the pieces their common behaviour: resetting a reused object, choosing its colour and
 * sprite, falling, and answering touch. Init starts a life and Destroy ends it by returning the
 * object to the pool, so what one life leaves behind is cleared by the next Init. A fall goes from
 * DropAnim through a waiting task to StartFall, with a watcher routine keeping the count of
 * sideways falls in a row. The touch handlers share static swap fields and pass a finished swap to
 * MatchManager.
 */
#include "pieces/items/Item.h"

#include "board/Board.h"
#include "board/CellStamp.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "board/SpriteView.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/JellyMon.h"
#include "stages/MissionManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/Random.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>
#include <exception>
#include <memory>

engine::Event<Item*> Item::OnItemClick;
// One gesture is tracked for the whole board: SwitchStart is on from the press until a neighbour
// is entered or the press is released, and SwitchingTouch is turned on when a swap is sent.
bool Item::SwitchingTouch = false;
bool Item::SwitchStart = false;
engine::Ref<Item> Item::Swap_A;
engine::Ref<Item> Item::Swap_B;

void Item::Awake() { m_SpriteRender = SpriteView::Find(gameObject()); }

// A piece shown or hidden changes whether its cell waits for one.
void Item::OnEnable() { CellStamp::Bump(); }
void Item::OnDisable() {
    CellStamp::Bump();
    StopDropAnimCheck();
}

Board* Item::board() const { return m_Board.Get(); }

AbilityManager* Item::abilities() const {
    if (AbilityManager* a = m_AbilityMgr.Get()) return a;
    return AbilityManager::Instance();
}

void Item::ReportMission(MissionType type, MissionKind kind) const {
    if (MissionManager* mm = MissionManager::Instance())
        mm->MissionApply(&gameObject(), type, kind, 1);
}

// Runs f on the spot and keeps its exceptions from leaving, so the code after the call, often the
// cell's completion, is still reached.
void Item::Safely(const char* what, const Action& f) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        engine::LogError(std::string(what) + ": " + e.what());
    } catch (...) {
        engine::LogError(std::string(what) + ": unknown error");
    }
}

void Item::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    m_AbilityMgr = AbilityManager::Instance();
    SetVisible(true);
    m_Board = board;
    m_ItemType = type;
    m_Value = val;
    // MissionApply of a bomb reads this, so a partner left from the last life would report a false
    // combination.
    m_Conbinetype = ItemType::None;
    m_CombineType = ItemType::None;
    m_BrustEffect = m_BrustScore = m_BrustArround = m_BrustSound = true;
    m_WarpPassCount = 0;
    ItemDestoryTime = 0.25f;
    m_ItemDrop->Reset();
    // A tween of the previous life (a grow-in, a hint pulse) must not reach this one.
    engine::Tweens::Kill(&transform());
    m_CreateAnim = false;
    transform().SetLocalScale({1, 1, 1});
    // The sprite sits on the first child; a previous life may have moved it.
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalPosition({0, 0, 0});
    transform().SetLocalEulerAngles({0, 0, 0});
    StopAllRoutines();
    // The watcher was just stopped before it could clear its own flag; left set, the flag would
    // keep StartDropAnimCheck from starting another.
    IsDropAnimCheck = false;
    if (color == ColorType::Rnd) {
        SetColorRandom();
    } else {
        m_Color = color;
        // Sprites are ordered by colour from value 1, so colour 3 shows index 2; None leaves the
        // sprite as it was.
        if (color != ColorType::None) SetSprite(static_cast<int>(color) - 1);
    }
    m_SkipBust = false;
}

// The base only records the partner; it does not call Complete, so an override must see to that or
// the cell waits.
void Item::CombineBrust(ItemType combinetype, Action Complete) {
    m_Conbinetype = combinetype;
    // This one keeps the last real partner: after a call with Bomb and then one with None,
    // m_Conbinetype is None and m_CombineType is still Bomb.
    if (combinetype != ItemType::None) m_CombineType = combinetype;
}

void Item::Destroy() {
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&gameObject());
    else gameObject().SetActive(false);
}

void Item::SetSprite(int index) {
    if (index >= 0 && index < static_cast<int>(List_KindSprite.size())) {
        ShowSprite(List_KindSprite[index]);
        return;
    }
    engine::LogError(std::string("이미지 갯수를 넘어가는 세팅 : ") + ToString(m_ItemType));
}

void Item::ShowSprite(const std::string& name) { SpriteView::Show(m_SpriteRender.Get(), name); }

void Item::SetVisible(bool visible) {
    if (!m_SpriteRender) m_SpriteRender = SpriteView::Find(gameObject());
    SpriteView::SetVisible(m_SpriteRender.Get(), visible);
}

void Item::SetColor(ColorType color) {
    m_Color = color;
    if (color != ColorType::None) SetSprite(static_cast<int>(color) - 1);
}

void Item::SetColorRandom() { SetColor(GetColorRandom(true)); }

namespace {
// How many of the appearing colours, from the front, a draw may take: the whole list, or all
// but the crazy colour at the end.
size_t EligibleColors(const MatchManager& mgr, bool includecrazycolor) {
    const auto& all = mgr.m_AppearColor;
    if (mgr.m_CrazyColorProb <= 0) return all.size();
    // The draw gives 0 to 9, so a probability of 3 lets the crazy colour in 3 times in 10. In a
    // list of 6 it then has one place among six, which makes 5 in 100 overall.
    if (includecrazycolor && engine::Random::Range(0, 10) < mgr.m_CrazyColorProb) return all.size();
    // Taking 1 from the size of an empty list would wrap round to a huge unsigned number.
    if (all.empty()) return 0;
    return all.size() - 1;
}
} // namespace

ColorType Item::GetColorRandom(bool includecrazycolor) const {
    MatchManager* mgr = MatchManager::Instance();
    if (!mgr) return ColorType::None;
    const size_t eligible = EligibleColors(*mgr, includecrazycolor);
    if (eligible == 0) {
        engine::LogError("GetColorRandom: no appearing colour");
        return m_Color;
    }
    return mgr->m_AppearColor[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible)))];
}

// Draws among the eligible colours other than the current one; with none left the piece
// keeps its colour (a draw-until-different loop would never end with a single colour).
ColorType Item::GetColorRandomOther(bool includecrazycolor) const {
    MatchManager* mgr = MatchManager::Instance();
    if (!mgr) return m_Color;
    const size_t eligible = EligibleColors(*mgr, includecrazycolor);
    const auto& all = mgr->m_AppearColor;
    const auto end = all.begin() + static_cast<std::ptrdiff_t>(eligible);
    // The subtraction takes off repeats of the current colour too. For colours A, B, C with B
    // current, count is 2; k = 1 passes A, skips B without using up k, and returns C.
    const int count = static_cast<int>(eligible) - static_cast<int>(std::count(all.begin(), end, m_Color));
    if (count == 0) return m_Color;
    // The draw's place among the eligible colours other than this one.
    int k = engine::Random::Range(0, count);
    for (auto it = all.begin(); it != end; ++it)
        if (*it != m_Color && k-- == 0) return *it;
    return m_Color;
}

void Item::SetColorRandomOther() { SetColor(GetColorRandomOther(true)); }

// GhostItem::CheckCombine answers with this list, so a type not named here is refused as its
// partner.
bool Item::IsCombinePartner(ItemType type) {
    switch (type) {
    case ItemType::Normal:
    case ItemType::Butterfly:
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
    case ItemType::Bomb:
    case ItemType::Rainbow:
    case ItemType::JellyBear:
    case ItemType::TimeBomb:
    case ItemType::Mystery:
    case ItemType::Chameleon:
    case ItemType::JellyMon:
    case ItemType::Key: return true;
    default: return false;
    }
}

bool Item::CheackNeighbor(const Item* item) const {
    Board* b = m_Board.Get();
    // A null item must be refused here, or it would match an empty neighbouring cell.
    if (!b || !item) return false;
    for (SQR_DIR dir : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT}) {
        Board* n = (*b)[dir];
        if (n && n->m_Item.Get() == item) return true;
    }
    return false;
}

// ---- drop motion -------------------------------------------------------------------

namespace {
// Waits out a fresh piece's create animation, looked at once a frame in the routine's place
// among the frame's routines, then starts the piece's fall right there.
class CreateThenFall final : public engine::RoutineTask {
public:
    CreateThenFall(Item& item, engine::Vec3 des, bool create, bool side, Board* bd,
                   engine::InplaceFunction<void()>&& onComplete, DROP_DIR dropDir)
        : item_(&item), self_(&item), cell_(bd), onComplete_(std::move(onComplete)), des_(des), dropDir_(dropDir),
          create_(create), side_(side) {}

    // Inside the start, with the piece at hand.
    bool First() override {
        // The raw pointer serves only this first look, inside the start; later steps go through
        // self_, since the piece may be gone by then.
        if (item_->m_CreateAnim) return false;
        if (!self_) return true;
        StartFall(*item_);
        return true;
    }
    bool Step() override {
        Item* it = self_.Get();
        if (!it) return true;
        if (it->m_CreateAnim) return false;
        StartFall(*it);
        return true;
    }

private:
    void StartFall(Item& it) {
        // A cell gone meanwhile is no receiving cell.
        if (!cell_.Get()) cell_.Reset();
        // The cell and the callback are moved out, so this may run only once; both callers end the
        // task right after it.
        it.StartFall(des_, create_, side_, std::move(cell_), std::move(onComplete_), dropDir_);
    }

    Item* item_;
    engine::Ref<Item> self_;
    engine::Ref<Board> cell_;
    engine::InplaceFunction<void()> onComplete_;
    engine::Vec3 des_;
    DROP_DIR dropDir_;
    bool create_;
    bool side_;
};
} // namespace

std::unique_ptr<engine::RoutineTask> Item::DropAnim(engine::Vec3 des, bool Create, bool side, Board* bd,
                                                    engine::InplaceFunction<void()> onComplete, DROP_DIR drop_Dir) {
    return std::make_unique<CreateThenFall>(*this, des, Create, side, bd, std::move(onComplete), drop_Dir);
}

void Item::StartFall(engine::Vec3 des, bool Create, bool side, engine::Ref<Board> bd,
                     engine::InplaceFunction<void()> onComplete, DROP_DIR drop_Dir) {
    // A straight fall breaks the run of sideways ones and sets their count back to 0.
    if (side) StartDropAnimCheck();
    else StopDropAnimCheck();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(m_ItemDrop->Co_ItemDrop(this, des, Create, side, std::move(bd), std::move(onComplete), drop_Dir));
        return;
    }
    // An inactive piece cannot fall; put it in place and let the cell go on, or the turn
    // would wait for it for ever.
    const engine::Vec3 p = transform().position();
    engine::LogWarning("DropAnim of an inactive piece at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    transform().SetPosition(des);
    m_ItemDrop->Reset();
    if (onComplete) onComplete();
}

// Counts one more sideways fall and refills the grace frames. It returns true only when it had to
// start a watcher; one already running is kept and covers the longer run.
bool Item::StartDropAnimCheck() {
    m_ItemDrop->consecutively += 1;
    permissibleFrame = 2;
    if (IsDropAnimCheck) return false;
    m_DropAnimCheckRoutine = StartRoutine(DropAnimCheck());
    return true;
}

engine::Routine Item::DropAnimCheck() {
    IsDropAnimCheck = true;
    while (true) {
        co_await engine::EndOfFrame{};
        Board* b = m_Board.Get();
        if (b && b->m_DropAnim) continue;
        // From 2 the count goes 1, 0, -1, so the third frame end without a drop in the cell closes
        // the run. Frames with m_DropAnim set cost nothing but give nothing back.
        permissibleFrame -= 1;
        if (permissibleFrame < 0) break;
    }
    IsDropAnimCheck = false;
    m_ItemDrop->consecutively = 0;
}

void Item::StopDropAnimCheck() {
    if (!IsDropAnimCheck) return;
    // Only the watcher: a fall running on the piece goes on.
    StopRoutine(m_DropAnimCheckRoutine);
    // The stopped routine never reaches its own closing lines, so its flag and count are cleared
    // here.
    IsDropAnimCheck = false;
    m_ItemDrop->consecutively = 0;
}

// ---- touch ---------------------------------------------------------------------------

bool Item::TouchAllowed() {
    MatchManager* mgr = MatchManager::Instance();
    return mgr && mgr->m_MatchState == MatchState::Playing && mgr->m_StepType == StepType::Wait;
}

void Item::OnTouchDown() {
    if (!TouchAllowed()) return;
    switch (MatchManager::Instance()->m_TouchState) {
    case TouchState::Switching:
        // A second press does not replace the piece of a gesture under way.
        if (SwitchStart) return;
        Swap_A = this;
        SwitchStart = true;
        SwitchingTouch = false;
        break;
    case TouchState::CashItemUse:
        if (UI_ThreeMatch::Instance()) UI_ThreeMatch::Instance()->CashItemUse(m_Board.Get());
        break;
    case TouchState::JellyMonDrop:
        Swap_A = this;
        SwitchingTouch = false;
        break;
    case TouchState::FeverBoom:
        break;
    }
}

void Item::OnTouchEnter() {
    if (!TouchAllowed()) return;
    if (MatchManager::Instance()->m_TouchState != TouchState::Switching || !SwitchStart) return;
    Item* a = Swap_A.Get();
    // Entering the pressed piece itself, or one not beside it, keeps the gesture open, so the
    // finger may still reach a neighbour.
    if (!a || a == this || !a->CheackNeighbor(this)) return;
    Swap_B = this;
    // Clearing this before the call makes one drag give one swap, however many pieces it crosses.
    SwitchStart = false;
    SwitchingTouch = true;
    MatchManager::Instance()->Switching(a, this);
}

void Item::OnTouchUp() {
    if (!TouchAllowed()) return;
    switch (MatchManager::Instance()->m_TouchState) {
    case TouchState::Switching: SwitchStart = false; break;
    // The drop goes to the cell of the piece that gets the release, not to that of Swap_A.
    case TouchState::JellyMonDrop: JellyMon::JellyMonDrop(m_Board.Get()); break;
    default: break;
    }
}
