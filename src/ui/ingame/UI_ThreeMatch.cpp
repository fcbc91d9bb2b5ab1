/*
 * Drives the stage screen: it shows the moves, score and goals it is given and turns button
 * presses into match states, popups and booster use. Notices, flying goal sprites and effects are
 * borrowed through FromPool and handed back when they finish; BoardToUI carries board positions
 * over to the interface. A booster goes from CashItemSelect to CashItemUse, which starts its cut
 * scene and takes it off the stock, and the scene then sets off the ability. ScoreUIInit has to
 * come before a stage's ScoreUpdate calls, because it works out the shares they compare with.
 */
#include "ui/ingame/UI_ThreeMatch.h"

#include "board/BaseRestore.h"
#include "board/Board.h"
#include "board/Cheat.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/Bezier.h"
#include "effects/EffectManager.h"
#include "effects/ParticleManager.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/Item.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/Panel.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "ui/ingame/GoalItem.h"
#include "ui/ingame/ItemBuyPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/StageScreenLayout.h"
#include "ui/ingame/Text_Ani.h"
#include "ui/ingame/UI_ADPresent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr float kGaugeHalf = 101;  // the gauge spans local x -101..+101
constexpr float kGaugeSpan = 202;
// Added to the x of each star mark after the gauge arithmetic; the gauge's own shares leave it
// out.
constexpr float kMarkOffset = 4;
constexpr int kRaise = 1001;       // lifts the aimed booster's button over the blocker
// An order above this counts as raised, so RaiseButton does not lift or lower a part twice. For
// orders from 0 to 1000 the two cannot be confused: 0 becomes 1001 and 40 becomes 1041, then 40
// again.
constexpr int kRaiseLimit = 1000;
constexpr int kFlyPool = 40;
constexpr int kScorePool = 80;

struct ColorPair {
    engine::Color label, outline;
};
// Each outline is about half as bright as its label. Colours without a case of their own get white
// on dark grey.
ColorPair PairOf(ColorType type) {
    using C = engine::Color;
    switch (type) {
    case ColorType::RED: return {C::FromBytes(255, 40, 40), C::FromBytes(125, 20, 20)};
    case ColorType::YELLOW: return {C::FromBytes(255, 255, 0), C::FromBytes(125, 125, 0)};
    case ColorType::GREEN: return {C::FromBytes(16, 228, 16), C::FromBytes(8, 114, 8)};
    case ColorType::BLUE: return {C::FromBytes(0, 160, 255), C::FromBytes(0, 80, 125)};
    case ColorType::PURPLE: return {C::FromBytes(255, 0, 255), C::FromBytes(125, 0, 125)};
    case ColorType::ORANGE: return {C::FromBytes(255, 125, 0), C::FromBytes(125, 60, 0)};
    default: return {C::FromBytes(255, 255, 255), C::FromBytes(56, 58, 58)};
    }
}

SoundManager* Speaker() { return SoundManager::Instance(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// One look through the handle (each look checks that the object still lives).
bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.Get();
    return g && g->activeSelf();
}

void SetLocalX(const engine::Ref<engine::GameObject>& go, float x) {
    if (engine::GameObject* g = go.Get()) {
        // The height is kept and z is set to 0; only x follows the argument.
        engine::Vec3 p = g->transform().localPosition();
        g->transform().SetLocalPosition({x, p.y, 0});
    }
}

// A pulse of the label's scale that writes its text when it ends.
void Pulse(engine::Label& label, float up, float upSeconds, float downSeconds, std::string text) {
    // The old text stays up for both halves of the pulse, 0.1 s for the moves label. The callback
    // outlives this call, so it owns a copy of the text and looks the label up again through a
    // handle.
    engine::Ref<engine::Label> l(&label);
    engine::Tweens::Sequence()
        .Append(engine::DOScale(label.transform(), up, upSeconds))
        .Append(engine::DOScale(label.transform(), 1, downSeconds))
        .AppendCallback([l = std::move(l), text = std::move(text)] {
            if (engine::Label* x = l.Get()) x->SetText(text);
        })
        .SetTarget(&label.gameObject());
}
} // namespace

engine::Color UI_ThreeMatch::LabelColor(ColorType type) { return PairOf(type).label; }
engine::Color UI_ThreeMatch::OutlineColor(ColorType type) { return PairOf(type).outline; }

std::string UI_ThreeMatch::StageText(int stage) {
    // Numbers above 10000 show only their last digit after an S: 10003 becomes "S3", while 10000
    // is still written in full.
    return stage > 10000 ? "S" + std::to_string(stage % 10) : std::to_string(stage);
}

// Later sprites of one group start slower and so trail behind: 0.02 for sequence 0, 0.011 for 3,
// and 0 from 7 on, where the formula would turn negative.
float UI_ThreeMatch::FlightStartSpeed(int sequence) { return std::max(0.0f, 0.02f - 0.003f * sequence); }

void UI_ThreeMatch::OnCreate() {
    m_GameState = GAMESTATE::ThreeMatch;
    // A root is added only if neither this object nor a parent has one.
    if (!gameObject().GetComponentInParent<engine::UIRoot>()) gameObject().AddComponent<engine::UIRoot>();
    CashUseCnt = {0, 0, 0};
    SelectCashItem = CashItem::None;
    // Comes before the mark below is read, since the layout is what puts it in its place.
    StageScreenLayout::Build(*this);
    // The third mark as placed; read before any stage start can move it.
    if (Score3_trm) star3_Pos_x = Score3_trm->transform().localPosition().x;
}

void UI_ThreeMatch::Start() {
    if (ObjectPool* pool = ObjectPool::Instance()) {
        // Flying goal sprites and score texts come in bursts, so 40 and 80 of them are asked for
        // up front.
        pool->CreatePool(PF_GetMissionItem.Get(), kFlyPool);
        pool->CreatePool(PF_ScoreText.Get(), kScorePool);
    }
    SetActive(cheatClear, GameManager::Instance() && GameManager::Instance()->isCheatModeOn);
}

void UI_ThreeMatch::OnEnable() { AdManager::Instance()->ShowBanner(true); }

// The skip button belongs to bonus time: shown while it runs, hidden once it is over.
void UI_ThreeMatch::LateUpdate() {
    if (!Shown(BonusSkip)) return; // most frames: the manager is not asked
    const MatchManager* m = MatchManager::Instance();
    if (!m || m->m_MatchState != MatchState::BonusTime) SetActive(BonusSkip, false);
}

const ::Stage* UI_ThreeMatch::CurrentStage() const {
    const MatchManager* m = MatchManager::Instance();
    return m ? m->m_CSD.get() : nullptr;
}

bool UI_ThreeMatch::Waiting() const {
    const MatchManager* m = MatchManager::Instance();
    // No manager counts as not waiting, so the buttons and boosters gated by this stay shut until
    // a match exists.
    return m && m->m_StepType == StepType::Wait;
}

// Gives null when the pool, the original or the screen's root is missing, so callers check the
// result. The object may still carry the scale, turn or colour of its last use, and whoever takes
// it resets what matters and arranges its return.
engine::GameObject* UI_ThreeMatch::FromPool(engine::GameObject* original) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || !original || !ThreeMatch_Obj) return nullptr;
    return pool->GetObject(original, &ThreeMatch_Obj->transform());
}

engine::Vec3 UI_ThreeMatch::BoardToUI(engine::Vec3 world, bool addCameraOffset) const {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->MatchCamera || !gm->UICamera) return {world.x, world.y, 0};
    // The screen point links the two worlds: the match camera turns the board position into it,
    // and the UI camera turns it into interface space. With a camera missing, the position comes
    // back with only its z cleared.
    engine::Vec3 screen = gm->MatchCamera->WorldToScreenPoint(world);
    if (addCameraOffset) screen += gm->UICamera->transform().position();
    engine::Vec3 ui = gm->UICamera->ScreenToWorldPoint(screen);
    ui.z = 0;
    return ui;
}

// ---- screen switch and stage start -----------------------------------------------------------

void UI_ThreeMatch::StartUI() {
    Note("StartUI");
    SetActive(ThreeMatch_Obj, true);
    GameMgr = GameManager::Instance();
    MatchMgr = MatchManager::Instance();
}

void UI_ThreeMatch::EndUI() {
    Note("EndUI");
    // UI_Base also calls EndUI on destruction, when the root may already be gone; the helper then
    // does nothing.
    SetActive(ThreeMatch_Obj, false);
}

void UI_ThreeMatch::UI_Init() {
    Note("UI_Init");
    if (UI_ADPresent* present = ADPresent()) present->Init();
    const int stage = MatchManager::Instance() ? MatchManager::Instance()->m_StageIndex : 0;
    if (Stage) Stage->SetText(StageText(stage));
    for (size_t i = 0; i < List_CashItemUnLock.size() && i < List_CashItem.size(); ++i) {
        // The entry in List_CashItem is the lock cover, shown below the unlock stage. With an
        // unlock at stage 10, stage 9 shows the cover, stage 10 the unlock effect, and stage 11
        // neither.
        SetActive(List_CashItem[i], stage < List_CashItemUnLock[i]);
        if (i < List_CashItemUnLockEffect.size()) SetActive(List_CashItemUnLockEffect[i], stage == List_CashItemUnLock[i]);
    }
    // Runs after the covers are set, because CashItemUpdate shows no count or plus sign on a
    // covered booster.
    if (GameManager* gm = GameManager::Instance())
        for (size_t i = 0; i < gm->m_GameData.MyItemCnt.size(); ++i) CashItemUpdate(static_cast<int>(i));
    CashUseCnt = {0, 0, 0};
    if (GameManager* gm = GameManager::Instance()) {
        // Runs after the unlock effects are set, and takes away those whose booster has already
        // been picked once; CashItemSelect records that.
        const bool seen[] = {gm->m_GameData.ItemTutorial1, gm->m_GameData.ItemTutorial2, gm->m_GameData.ItemTutorial3};
        for (size_t i = 0; i < 3 && i < List_CashItemUnLockEffect.size(); ++i)
            if (seen[i]) SetActive(List_CashItemUnLockEffect[i], false);
    }
    SetActive(UI_Block, false);
    SetActive(UI_JellyMonText, false);
}

void UI_ThreeMatch::StartUI_Animation(bool anim) {
    Note("StartUI_Animation", anim ? 1 : 0);
    // Takes back what MoveWarning left behind, the flag and the red label, so a new stage does not
    // start with the last one's alarm.
    moveWarning = false;
    if (MoveLabel) MoveLabel->SetColor(engine::Color::white());
}

// ---- moves -------------------------------------------------------------------------------------

void UI_ThreeMatch::MoveLimitSetting(int cnt) {
    Note("MoveLimitSetting", cnt);
    // The count is held at once, while the label follows when its pulse ends.
    shownMoves = cnt;
    if (MoveLabel) Pulse(*MoveLabel, 1.5f, 0.05f, 0.05f, std::to_string(cnt));
}

void UI_ThreeMatch::MoveWarning() {
    Note("MoveWarning");
    moveWarning = true;
    // The effect is optional: if the pool gives none, the red label and the hurried music still
    // come.
    if (engine::GameObject* fx = FromPool(PF_MoveWarning.Get())) {
        fx->transform().SetLocalScale({1, 1, 1});
        if (MoveLabel) fx->transform().SetPosition(MoveLabel->transform().position());
        if (auto* restore = fx->GetComponent<BaseRestore>()) restore->SetRestoreTime(1.5f);
    }
    if (MoveLabel) MoveLabel->SetColor(engine::Color(1, 0, 0, 1));
    Speaker()->PlayBGM("movehurryup", true, true, 1);
}

// Counts the moves label up one by one, each step a 0.3 s pulse with a sound: 3 moves and 5 more
// show 4, 5, 6, 7 and 8. The screen's own count jumps to the sum at the start. With nothing to
// add, the callback runs without a wait.
engine::Routine UI_ThreeMatch::CO_ADMoveLimitSetting(int _prvTotalcnt, int cnt, std::function<void()> callback) {
    Note("CO_ADMoveLimitSetting", _prvTotalcnt, cnt);
    if (cnt > 0) shownMoves = _prvTotalcnt + cnt;
    // Counted from the start to the callback, however the routine ends.
    struct Counting {
        engine::Ref<UI_ThreeMatch> ui;
        explicit Counting(UI_ThreeMatch* u) : ui(u) { ++u->countUps_; }
        // Also runs if the suspended routine is destroyed, perhaps after the screen itself, so the
        // screen is looked up through the handle.
        ~Counting() {
            if (UI_ThreeMatch* u = ui.Get()) --u->countUps_;
        }
    } counting(this);
    engine::Ref<engine::Label> label = MoveLabel;
    // Shared because each pulse adds its own step when it completes, and the last one can do so
    // after the routine has ended.
    auto total = std::make_shared<int>(_prvTotalcnt);
    engine::TweenHandle last;
    for (int i = 0; i < cnt; ++i) {
        const auto moving = [last] { return last.IsActive(); };
        // Holds the next step back until the pulse before it is over; the first step has none to
        // wait for.
        if (i > 0) co_await engine::WaitWhile(moving);
        Speaker()->PlayEffect("move_make");
        engine::Label* l = label.Get();
        // If the label is gone the counting stops, but the callback below still runs, so the
        // caller is not left waiting.
        if (!l) break;
        last = engine::DOScale(l->transform(), 1.3f, 0.3f).OnComplete([label, total] {
            *total += 1;
            if (engine::Label* x = label.Get()) {
                x->SetText(std::to_string(*total));
                x->transform().SetLocalScale({1, 1, 1});
            }
        });
    }
    if (cnt > 0) {
        co_await engine::NextFrame{};
        if (engine::Label* l = label.Get()) l->transform().SetLocalScale({1, 1, 1});
    }
    if (callback) callback();
}

// ---- score and stars ---------------------------------------------------------------------------

void UI_ThreeMatch::ScoreUIInit() {
    Note("ScoreUIInit");
    StarGaugeSetting = true;
    shownScore = 0;
    for (auto* star : {&Star1, &Star2, &Star3}) SetActive(*star, false);
    if (ScoreGauge) ScoreGauge->SetFillAmount(0);
    if (ScoreLabel) ScoreLabel->SetText("0");
    const ::Stage* st = CurrentStage();
    // Also keeps the divisions below away from a third-star score of zero.
    if (!st || st->scoreStar3 == 0) return; // the marks stay where the last stage put them
    const float star3 = static_cast<float>(st->scoreStar3);
    // The distance from the gauge's left end to the third mark. Were that mark at 61, w would be
    // 162; a first star at half the score would go to 162 * 0.5 - 101 + 4 = -16, and the full
    // third-star score would fill 162 / 202, about 0.8 of the gauge.
    const float w = star3_Pos_x + kGaugeHalf;
    Start1_Score_Percent = static_cast<float>(st->scoreStar1) / star3;
    Start2_Score_Percent = static_cast<float>(st->scoreStar2) / star3;
    SetLocalX(Score1_trm, w * Start1_Score_Percent - kGaugeHalf + kMarkOffset);
    SetLocalX(Score2_trm, w * Start2_Score_Percent - kGaugeHalf + kMarkOffset);
    Start3_Gauge_Percent = w / kGaugeSpan;
    // Starts from the stored position and not from the mark's present one, so the offset does not
    // add up from stage to stage.
    SetLocalX(Score3_trm, star3_Pos_x + kMarkOffset);
}

void UI_ThreeMatch::PlayStarBurst(engine::Vec3 at) {
    engine::GameObject* fx = FromPool(PF_GetStarEffect.Get());
    if (!fx) return;
    if (auto* particle = fx->GetComponent<ParticleManager>()) particle->Play(at, 0, -2);
    fx->transform().SetPosition(at);
    // The burst stays hidden until ScoreUIInit has set up the gauge.
    fx->SetActive(StarGaugeSetting);
    if (auto* restore = fx->GetComponent<BaseRestore>()) restore->SetRestoreTime(0.8f);
}

// Compares the score, as a share of the third star's, with each star's share. With stars at 0.3,
// 0.6 and 1 and a third-star score of 10000, a score of 5000 gives 0.5 and lights the first star
// only.
void UI_ThreeMatch::ScoreUpdate(int score, bool init) {
    Note("ScoreUpdate", score, init ? 1 : 0);
    shownScore = score;
    if (ScoreLabel) Pulse(*ScoreLabel, 1.2f, 0.07f, 0.03f, std::to_string(score));
    const ::Stage* st = CurrentStage();
    const float star3 = st ? static_cast<float>(st->scoreStar3) : 0.0f;
    // Without a third-star score every gain reaches all three stars (as a division by zero
    // would), but the gauge gets a number it can draw.
    float r = 0;
    bool reached = true; // 0 / 0 reaches no star
    if (star3 > 0) r = static_cast<float>(score) / star3;
    else if (score > 0) r = std::numeric_limits<float>::max();
    else reached = false;
    const bool pvp = GameManager::Instance() && GameManager::Instance()->GetGameState() == GAMESTATE::PVP;
    const float thresholds[] = {Start1_Score_Percent, Start2_Score_Percent, 1};
    engine::Ref<engine::GameObject>* stars[] = {&Star1, &Star2, &Star3};
    static const char* const sounds[] = {"star1_popup", "star2_popup", "star3_popup"};
    // Each star is tested by itself, because one large gain can pass several marks in a single
    // call.
    for (int k = 0; k < 3; ++k) {
        if (!reached || !(r >= thresholds[k])) continue;
        engine::GameObject* star = stars[k]->Get();
        if (!star) continue;
        // Burst and sound belong to the change from hidden to shown, so later updates pass over a
        // lit star quietly. A PVP game skips both, and init skips the sound.
        if (!star->activeSelf() && !pvp) {
            PlayStarBurst(star->transform().position());
            if (!init) Speaker()->PlayEffect(sounds[k]);
        }
        star->SetActive(true);
    }
    // The factor makes the fill meet the third mark when the share is 1. With a factor of 0.8,
    // half the score fills 0.4, and a share of 1.5 gives 1.2, which is cut to 1.
    if (ScoreGauge) ScoreGauge->SetFillAmount(std::clamp(r * Start3_Gauge_Percent, 0.0f, 1.0f));
}

// ---- goals ---------------------------------------------------------------------------------------

void UI_ThreeMatch::MissionInit(const std::vector<MissionInfo>& goals, bool isScoreMission) {
    Note("MissionInit", static_cast<int64_t>(goals.size()), isScoreMission ? 1 : 0);
    shownGoals = goals;
    // Everything is hidden first, so a stage with two goals does not keep the third and fourth of
    // the one before.
    for (auto& g : m_ListGoalItem)
        if (g) g->gameObject().SetActive(false);
    SetActive(m_ScoreClearCheck, false);
    // A score goal has a text of its own and uses no goal items, so the method ends here for it.
    // An empty list reads "0 Score".
    if (isScoreMission) {
        if (engine::Label* l = m_ScoreMission.Get()) {
            l->SetText(std::to_string(goals.empty() ? 0 : goals.front().count) + " Score");
            l->gameObject().SetActive(true);
            l->SetColor(engine::Color::white());
        }
        return;
    }
    if (m_ScoreMission) m_ScoreMission->gameObject().SetActive(false);
    for (size_t i = 0; i < goals.size() && i < m_ListGoalItem.size(); ++i) {
        GoalItem* g = m_ListGoalItem[i].Get();
        if (!g) continue;
        g->gameObject().SetActive(true);
        g->SetInfo(goals[i], static_cast<int>(i));
    }
    // One row of x positions for each number of goals, from one to four; three goals stand at -52,
    // 0 and 52.
    static const std::vector<std::vector<float>> layouts = {
        {0}, {-30, 30}, {-52, 0, 52}, {-84, -32, 20, 72}};
    // The size is checked before 1 is taken off, as an empty list would wrap round to a huge
    // index. More goals than rows keep the places they have.
    if (goals.empty() || goals.size() > layouts.size()) return;
    const auto& xs = layouts[goals.size() - 1];
    for (size_t i = 0; i < xs.size() && i < m_ListGoalItem.size(); ++i)
        if (GoalItem* g = m_ListGoalItem[i].Get()) g->transform().SetLocalPosition({xs[i], 0, 0});
}

void UI_ThreeMatch::MissionUpdate(int index, const MissionInfo& info) {
    Note("MissionUpdate", index, info.count);
    if (index >= 0 && index < static_cast<int>(shownGoals.size())) shownGoals[index] = info;
    const bool pvp = GameManager::Instance() && GameManager::Instance()->GetGameState() == GAMESTATE::PVP;
    if (info.kind == MissionKind::Score || pvp) {
        // A score goal has no running count here: nothing changes until the count is down to 0,
        // when the text turns grey and the tick appears.
        if (info.count > 0) return;
        if (m_ScoreMission) m_ScoreMission->SetColor(engine::Color::FromBytes(150, 150, 150));
        SetActive(m_ScoreClearCheck, true);
        return;
    }
    // The index is tested again, this time against the goal items, whose number can differ from
    // that of the goals.
    if (index < 0 || index >= static_cast<int>(m_ListGoalItem.size())) return;
    GoalItem* g = m_ListGoalItem[index].Get();
    if (!g) return;
    g->SetLabel(info.count, false);
    engine::Tweens::Sequence()
        .Append(engine::DOScale(g->transform(), 1.4f, 0.1f))
        .Append(engine::DOScale(g->transform(), 1, 0.05f))
        .SetTarget(&g->gameObject());
    if (engine::GameObject* fx = FromPool(PF_GetStarEffect.Get())) {
        const engine::Vec3 at = g->transform().position();
        if (auto* particle = fx->GetComponent<ParticleManager>()) particle->Play(at, 0, -2);
        fx->transform().SetPosition(at - engine::Vec3(0, 0.01f, 0));
        if (auto* restore = fx->GetComponent<BaseRestore>()) restore->SetRestoreTime(0.8f);
    }
}

engine::Routine UI_ThreeMatch::Fly(engine::Ref<engine::GameObject> sprite, int index, int sequence,
                                   std::function<void()> callback) {
    engine::GameObject* s = sprite.Get();
    const engine::Vec3 start = s ? s->transform().position() : engine::Vec3{};
    engine::Vec3 end = start;
    // An index without a goal item leaves the end at the start: the sprite then swings out and
    // back, and the callback still comes.
    if (index >= 0 && index < static_cast<int>(m_ListGoalItem.size()))
        if (GoalItem* g = m_ListGoalItem[index].Get()) end = g->transform().position();
    engine::Vec3 camera;
    if (GameManager* gm = GameManager::Instance(); gm && gm->UICamera) camera = gm->UICamera->transform().position();
    struct Flight {
        engine::Ref<engine::GameObject> sprite;
        engine::Vec3 start, middle, end;
        float t = 0;
        float speed = 0;
        // One frame of the flight; true once it has arrived.
        bool Step() {
            // The speed grows with time and is added to t once a frame. At 60 frames a second a
            // start speed of 0.02 takes about 43 frames, and a start speed of 0 about 110.
            speed += 0.01f * engine::Time::deltaTime;
            t += speed;
            if (engine::GameObject* x = sprite.Get()) {
                // One full turn over the whole flight, which leaves the sprite at an angle when it
                // lands; TakeFlyer straightens it for the next use.
                x->transform().SetLocalRotationZ(t * 360);
                x->transform().SetPosition(Bezier::Bezier2(start, middle, end, t));
            }
            return t > 1;
        }
    };
    // The curve's middle point lies to the right, at x 0.9 from the camera and halfway between the
    // two heights, so the sprites bow sideways on their way to the goals.
    Flight flight{sprite, start, engine::Vec3(0.9f, (start.y + end.y) * 0.5f, 0) + camera, end, 0,
                  FlightStartSpeed(sequence)};
    // The first frame now, then one a frame in the routine's place, checked without resuming it.
    if (!flight.Step()) {
        // The flight lives in the routine's frame, which stays in place while the routine is
        // suspended, so the pointer holds for the whole wait.
        Flight* f = &flight;
        const auto arrived = [f] { return f->Step(); };
        co_await engine::WaitUntil(arrived);
    }
    // The sprite is back in the pool before the callback runs, so a callback that starts another
    // flight can take it again.
    if (engine::GameObject* x = sprite.Get())
        if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(x);
    if (callback) callback();
}

engine::GameObject* UI_ThreeMatch::TakeFlyer(const std::string& sprite) {
    engine::GameObject* go = FromPool(PF_GetMissionItem.Get());
    if (!go) return nullptr;
    // Undoes what earlier flights leave on a pooled sprite: the growth, the turn and any colour.
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalRotationZ(0);
    if (auto* s = go->GetComponent<engine::UISprite>()) {
        s->SetSprite(sprite);
        s->SetColor(engine::Color::white());
    }
    return go;
}

engine::Routine UI_ThreeMatch::GetMissionItemAnim(engine::GameObject* target, int index, MissionKind kind,
                                                  int sequence, bool scale, std::function<void()> callback) {
    Note("GetMissionItemAnim", index, sequence);
    engine::GameObject* go = TakeFlyer(GoalItem::GetMissionSpriteName(kind));
    // Without a sprite the goal still has to count, so the callback runs at once.
    if (!go) {
        if (callback) callback();
        co_return;
    }
    engine::Ref<engine::GameObject> sprite(go);
    if (auto* s = go->GetComponent<engine::UISprite>()) s->SetSize(72, 72);
    go->transform().SetPosition(target ? BoardToUI(target->transform().position(), true) : engine::Vec3{});
    if (scale) {
        // Up to 1.5 in 0.2 s and back in another 0.2 s. The wait covers only the first half, so
        // the sprite sets off at its largest and shrinks while it flies.
        engine::DOScale(go->transform(), 1.5f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitSeconds(0.2f);
    }
    co_await Fly(sprite, index, sequence, std::move(callback));
}

engine::Routine UI_ThreeMatch::GetMissionItemAnim_Stele(engine::GameObject* target, int index, MissionKind kind,
                                                        int sequence, bool scale, int steletype,
                                                        std::function<void()> callback) {
    Note("GetMissionItemAnim_Stele", index, steletype * 10 + sequence);
    // Each stele shape has a picture of its own: type 2 adds "_02" to the goal's sprite name.
    engine::GameObject* go = TakeFlyer(GoalItem::GetMissionSpriteName(kind) + "_0" + std::to_string(steletype));
    if (!go) {
        if (callback) callback();
        co_return;
    }
    engine::Ref<engine::GameObject> sprite(go);
    // The shapes differ in size, so each keeps its picture's own measures in place of the fixed 72
    // by 72.
    if (auto* s = go->GetComponent<engine::UISprite>()) s->MakePixelPerfect();
    go->transform().SetPosition(target ? BoardToUI(target->transform().position(), false) : engine::Vec3{});
    if (scale) engine::DOScale(go->transform(), 1.3f, 0.2f);
    auto shaken = std::make_shared<bool>(false);
    engine::SequenceHandle shake = engine::Tweens::Sequence();
    // 0.1 s to one side, six swings of 0.1 s and 0.1 s back make 0.8 s. An even number of yoyo
    // swings ends where it began, at -10 degrees, and the last step brings the sprite upright.
    shake.Append(engine::DOLocalRotate(go->transform(), {0, 0, -10}, 0.1f).SetEase(engine::Ease::Linear))
        .Append(engine::DOLocalRotate(go->transform(), {0, 0, 10}, 0.1f)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(6, engine::LoopType::Yoyo))
        .Append(engine::DOLocalRotate(go->transform(), {0, 0, 0}, 0.1f).SetEase(engine::Ease::Linear))
        .AppendCallback([shaken] { *shaken = true; })
        .SetTarget(go);
    if (engine::GameObject* fx = FromPool(PF_StelePiece.Get())) {
        // The fragments' spread follows the stele's shape (its emission box, in board units).
        static const float boxes[][2] = {{0.252f, 0.126f}, {0.126f, 0.252f}, {0.252f, 0.252f}, {0.378f, 0.252f},
                                         {0.252f, 0.378f}};
        // Scales are relative to a box side of 0.252: type 1 becomes 1 by 0.5, type 4 becomes 1.5
        // by 1. A type outside 1 to 5 has no entry in the table and leaves the scale alone.
        if (steletype >= 1 && steletype <= 5)
            fx->transform().SetLocalScale({boxes[steletype - 1][0] / 0.252f, boxes[steletype - 1][1] / 0.252f, 1});
        if (auto* particle = fx->GetComponent<ParticleManager>()) particle->Play(go->transform().position(), 3, -2);
        if (auto* restore = fx->GetComponent<BaseRestore>()) restore->SetRestoreTime(1.0f);
    }
    // A destroyed sprite ends the wait too, since its sequence may then never set the flag.
    const auto settled = [shaken, sprite] { return *shaken || !sprite; };
    co_await engine::WaitUntil(settled);
    // Takes back the growth to 1.3 during the first 0.2 s of the flight.
    if (scale)
        if (engine::GameObject* x = sprite.Get()) engine::DOScale(x->transform(), 1, 0.2f);
    Speaker()->PlayEffect("object_down");
    co_await Fly(sprite, index, sequence, std::move(callback));
}

// ---- notices -----------------------------------------------------------------------------------

void UI_ThreeMatch::ScoreText(int Score, engine::Vec3 position, ColorType type, bool ignoreConvertPos) {
    Note("ScoreText", Score, static_cast<int>(type));
    engine::GameObject* go = FromPool(PF_ScoreText.Get());
    auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
    if (!label) return;
    label->SetText(std::to_string(Score));
    // Also brings back the opacity that the fade took away when this pooled label was last used.
    label->SetColor(LabelColor(type));
    label->outlineColor = OutlineColor(type);
    const engine::Vec3 at = ignoreConvertPos ? position : BoardToUI(position, false);
    go->transform().SetPosition({at.x, at.y, 0});
    go->transform().SetLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> ref(go);
    // The appended steps take 0.2 + 0.2 + 2 = 2.4 s, and the inserted ones run beside them: the
    // rise from 0.5 to 0.9 s and the fade from 0.7 to 1.0 s. The text is thus invisible well
    // before it returns to the pool at the end.
    engine::Tweens::Sequence()
        .Append(engine::DOScale(go->transform(), 1.5f, 0.2f).SetEase(engine::Ease::OutCubic))
        .Append(engine::DOScale(go->transform(), 1, 0.2f).SetEase(engine::Ease::OutBack))
        .AppendInterval(2)
        .Insert(0.5f, engine::DOMoveY(go->transform(), at.y + 0.1f, 0.4f).SetEase(engine::Ease::OutQuad))
        .Insert(0.7f, engine::DOFade(*label, 0, 0.3f))
        .OnComplete([ref = std::move(ref)] {
            if (engine::GameObject* x = ref.Get())
                if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(x);
        })
        .SetTarget(go);
}

void UI_ThreeMatch::ShufflingText() {
    Note("ShufflingText");
    if (engine::GameObject* go = FromPool(PF_TextCombo.Get())) {
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        // No return is arranged here, because SetTextAni starts its own timer for it.
        if (auto* t = go->GetComponent<Text_Ani>()) t->SetTextAni(6);
    }
}

void UI_ThreeMatch::ComboText(int combo) { Note("ComboText", combo); }

void UI_ThreeMatch::BonusTime() {
    Note("BonusTime");
    const ::Stage* st = CurrentStage();
    // With this cheat option on, the stage number gives way to the stage's move limit.
    if (Cheat::Instance() && Cheat::Instance()->ShowLeftMove && Stage && st) Stage->SetText(std::to_string(st->limit_Move));
    if (engine::GameObject* go = FromPool(PF_TextBonus.Get())) {
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        if (auto* restore = go->GetComponent<BaseRestore>()) restore->SetRestoreTime(1.1f);
    }
    // LateUpdate takes the button away again once the match leaves bonus time.
    SetActive(BonusSkip, true);
}

engine::Routine UI_ThreeMatch::Co_BonusTimeEffect(Board* board, bool truckbonus) {
    (void)board;
    Note("Co_BonusTimeEffect", truckbonus ? 1 : 0);
    co_await engine::EndOfFrame{};
}

void UI_ThreeMatch::setEnableSkipButton() { Note("setEnableSkipButton"); }
void UI_ThreeMatch::setDisibleSkipButton() { Note("setDisibleSkipButton"); }
void UI_ThreeMatch::VisibleAdRewardBox() {
    Note("VisibleAdRewardBox");
    if (UI_ADPresent* present = ADPresent()) present->AppearADRewardBox();
}

UI_ADPresent* UI_ThreeMatch::ADPresent() const {
    // Gives null until UI_ADPresent::Build has run on the object, so callers test the result.
    const engine::GameObject* box = ADRewardObj.Get();
    return box ? box->GetComponent<UI_ADPresent>() : nullptr;
}

void UI_ThreeMatch::JellyMon_Select(bool on) {
    Note("JellyMon_Select", on ? 1 : 0);
    SetActive(UI_Block, on);
    SetActive(UI_JellyMonText, on);
}

// ---- buttons -----------------------------------------------------------------------------------

void UI_ThreeMatch::ButtonClick(engine::GameObject* object) {
    if (!object) return;
    const std::string& name = object->name();
    MatchManager* m = MatchManager::Instance();
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    if (name == "Pause") {
        // Pausing needs a resting board. After a cleared stage it also works on a moving one, as
        // long as no popup is open.
        if (m && (Waiting() || (m->m_MatchState == MatchState::GameClear && pm->popup_stack.empty()))) {
            pm->popup_index = 17;
            pm->Popup_Push();
        }
    } else if (name == "BonusSkip") {
        if (m) m->SetMatchState(MatchState::BonusTimeSkip);
    } else if (name == UI_ADPresent::ButtonName) {
        if (Waiting())
            if (auto* present = object->GetComponent<UI_ADPresent>()) present->OnClickBox();
    } else if (name == "C_Item1" || name == "C_Item2" || name == "C_Item3") {
        // The last character gives the booster's index: "C_Item2" gives '2' - '1' = 1.
        const auto c = static_cast<CashItem>(name.back() - '1');
        // Stored before the selection changes, because RaiseButton works on this object.
        SelectCashItemObject = engine::Ref<engine::GameObject>(object);
        // A second tap on the chosen booster puts it down again.
        CashItemSelect(SelectCashItem == c ? CashItem::None : c);
    } else if (name == "Button_Start") {
        if (m && Waiting()) m->StartGame();
    } else if (name == "Button_End") {
        if (m && Waiting()) {
            // The reason is set before the state changes, so whatever reacts to GameFail can
            // already read it.
            if (MissionManager* mm = MissionManager::Instance()) mm->m_FailType = FailType::Limit_Move;
            m->SetMatchState(MatchState::GameFail);
        }
    }
}

// ---- boosters ------------------------------------------------------------------------------------

void UI_ThreeMatch::RaiseButton(bool raise) {
    engine::GameObject* button = SelectCashItemObject.Get();
    if (!button) return;
    std::vector<engine::Renderable*> drawn;
    // Hidden children are included, so a part that appears while the booster is aimed already has
    // the raised order.
    button->GetComponentsInChildren<engine::Renderable>(drawn, true);
    for (engine::Renderable* r : drawn) {
        if (raise && r->sortingOrder <= kRaiseLimit) r->sortingOrder += kRaise;
        else if (!raise && r->sortingOrder > kRaiseLimit) r->sortingOrder -= kRaise;
    }
}

void UI_ThreeMatch::CashItemSelect(CashItem c) {
    MatchManager* m = MatchManager::Instance();
    if (!m || !Waiting() || c == SelectCashItem) return;
    // Putting a booster down undoes the three steps at the end of this method: the blocker, the
    // touch state and the raised button.
    if (c == CashItem::None) {
        SelectCashItem = CashItem::None;
        SetActive(UI_Block, false);
        m->SetTouchState(TouchState::Switching);
        RaiseButton(false);
        return;
    }
    const int i = static_cast<int>(c);
    // A visible lock cover means that the booster is not unlocked yet, so the tap is ignored.
    if (i < 0 || i >= static_cast<int>(List_CashItem.size()) || Shown(List_CashItem[i])) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->m_GameData;
    const int stock = i < static_cast<int>(data.MyItemCnt.size()) ? data.MyItemCnt[i] : 0;
    if (stock <= 0) {
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        // The popup learns which booster it sells before it is pushed. The selection stays as it
        // was, so after buying the player has to tap again.
        if (ItemBuyPop* buy = pm->GetPopup<ItemBuyPop>(15)) buy->itemkind = i;
        pm->popup_index = 15;
        pm->Popup_Push();
        return;
    }
    SelectCashItem = c;
    // Three entries for three boosters, indexed without a check of its own: a fourth booster needs
    // a flag here as well.
    bool* seen[] = {&data.ItemTutorial1, &data.ItemTutorial2, &data.ItemTutorial3};
    *seen[i] = true;
    // Saved straight away under a number one higher than the index, so the first booster writes
    // "ItemTutorial1"; UI_Init then keeps its unlock effect off in later stages.
    SecurityPlayerPrefs::SetBool("ItemTutorial" + std::to_string(i + 1), true);
    if (i < static_cast<int>(List_CashItemUnLockEffect.size())) SetActive(List_CashItemUnLockEffect[i], false);
    SetActive(UI_Block, true);
    m->SetTouchState(TouchState::CashItemUse);
    RaiseButton(true);
}

void UI_ThreeMatch::CashItemUpdate(int index) {
    Note("CashItemUpdate", index);
    if (index < 0 || index >= static_cast<int>(List_CashItemLabel.size())) return;
    engine::Label* label = List_CashItemLabel[index].Get();
    // Count and plus sign are both hidden first, so each way out of the method leaves at most one
    // of them showing.
    if (label) label->gameObject().SetActive(false);
    if (index < static_cast<int>(List_CashItemPlus.size())) SetActive(List_CashItemPlus[index], false);
    if (index < static_cast<int>(List_CashItem.size()) && Shown(List_CashItem[index])) return;
    GameManager* gm = GameManager::Instance();
    const auto& stock = gm ? gm->m_GameData.MyItemCnt : std::vector<int>{};
    const int n = index < static_cast<int>(stock.size()) ? stock[index] : 0;
    if (n <= 0) {
        if (index < static_cast<int>(List_CashItemPlus.size())) SetActive(List_CashItemPlus[index], true);
        return;
    }
    if (!label) return;
    label->gameObject().SetActive(true);
    label->SetText(std::to_string(n));
    // The text is already set, so a label that is not on screen goes without the pulse and still
    // reads right.
    if (label->gameObject().activeInHierarchy()) Pulse(*label, 1.5f, 0.2f, 0.1f, std::to_string(n));
}

void UI_ThreeMatch::CashItemUse(Board* board) {
    Note("CashItemUse", static_cast<int>(SelectCashItem));
    if (!board || SelectCashItem == CashItem::None) return;
    if (SelectCashItem == CashItem::Lightning) {
        Item* item = board->m_Item.Get();
        // Lightning acts on a colour. Without a coloured piece under it nothing is spent and the
        // player can aim again.
        if (!item || item->m_Color == ColorType::None) return; // stays selected
    }
    // Started before CashItemUseApply, which clears the selection; the routine has its own copy of
    // the choice.
    StartRoutine(C0_CashItemUse(board, SelectCashItem));
    CashItemUseApply();
}

void UI_ThreeMatch::CashItemUseApply() {
    GameManager* gm = GameManager::Instance();
    const int i = static_cast<int>(SelectCashItem);
    if (!gm || i < 0) return;
    auto& stock = gm->m_GameData.MyItemCnt;
    if (i < static_cast<int>(stock.size())) {
        stock[i] = engine::AddToCounter(stock[i], -1);
        // The new stock is saved as soon as the booster is used, before its cut scene has played,
        // so leaving the game during the scene does not give the booster back.
        SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(i), stock[i]);
    }
    // The label is refreshed while the index is still at hand; the next line drops the selection.
    CashItemUpdate(i);
    CashItemSelect(CashItem::None);
}

engine::GameObject* UI_ThreeMatch::PlaceCutScene(engine::GameObject* original, Board* board, engine::Vec2 offset) {
    engine::GameObject* go = FromPool(original);
    if (!go) return nullptr;
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetPosition(board ? BoardToUI(board->transform().position(), false) : engine::Vec3{});
    // The scene is placed on the cell in world space first, then shifted in local units, so the
    // offsets are measured in the interface's own scale.
    engine::Vec3 local = go->transform().localPosition();
    go->transform().SetLocalPosition({local.x + offset.x, local.y + offset.y, 0});
    if (auto* ani = go->GetComponent<engine::Animator>()) ani->Play("Play");
    return go;
}

namespace {
bool ClipRunning(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.Get();
    // A scene that is gone, hidden or without an animator counts as finished, so the waits on it
    // end.
    if (!g || !g->activeInHierarchy()) return false;
    const auto* ani = g->GetComponent<engine::Animator>();
    return ani && ani->normalizedTime() < 1;
}
void Back(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.Get())
        if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(g);
}
void HammerEffectAt(const engine::Ref<Board>& cell) {
    if (Board* b = cell.Get())
        if (EffectManager* fx = EffectManager::Instance()) fx->HammerEffect(b->transform().position());
}
} // namespace

engine::Routine UI_ThreeMatch::Co_Hammer_Scene(Board* board, std::function<void()> action) {
    // The cell can be destroyed during the waits, so it is held by handle and looked up again at
    // the moment of the hit.
    engine::Ref<Board> cell(board);
    engine::Ref<engine::GameObject> scene(PlaceCutScene(PF_Cash_Hammer.Get(), board, {300, -150}));
    // The hammer lands 0.55 s into its clip. The ability starts with the hit, and the rest of the
    // clip plays out while the board is already changing.
    co_await engine::WaitSeconds(0.55f);
    HammerEffectAt(cell);
    if (action) action();
    const auto playing = [scene] { return ClipRunning(scene); };
    co_await engine::WaitWhile(playing);
    Back(scene);
}

engine::Routine UI_ThreeMatch::Co_Bomb_Scene(Board* board, std::function<void()> action) {
    engine::Ref<Board> cell(board);
    engine::Ref<engine::GameObject> scene(PlaceCutScene(PF_Cash_Bomb.Get(), board, {0, -65}));
    Speaker()->PlayEffect("bomb_in");
    // The blast comes 1.1 + 0.1 = 1.2 s after the scene starts, with its sound a tenth of a second
    // ahead. The scene leaves at that moment without waiting for its clip.
    co_await engine::WaitSeconds(1.1f);
    Speaker()->PlayEffect("bomb_on");
    co_await engine::WaitSeconds(0.1f);
    HammerEffectAt(cell);
    if (action) action();
    Back(scene);
}

engine::Routine UI_ThreeMatch::Co_Thunder_Scene(Board* board, std::function<void()> action) {
    engine::Ref<engine::GameObject> scene(PlaceCutScene(PF_Cash_Thunder.Get(), board, {0, 15}));
    Speaker()->PlayEffect("popup");
    // The clip's time is first read a frame after Play; a time already at 1 would end the wait at
    // once and let the ability start early.
    co_await engine::NextFrame{};
    const auto playing = [scene] { return ClipRunning(scene); };
    co_await engine::WaitWhile(playing);
    Speaker()->PlayEffect("tm");
    // Unlike the hammer's, this ability starts only after the whole clip has played.
    if (action) action();
    Back(scene);
}

engine::Routine UI_ThreeMatch::C0_CashItemUse(Board* board, CashItem c) {
    engine::Ref<Board> cell(board);
    engine::Ref<UI_ThreeMatch> self(this);
    // The booster's routine runs on the stage screen, so stopping the board's effects does
    // not cut a booster short.
    auto effect = [cell, self, c] {
        Board* b = cell.Get();
        UI_ThreeMatch* ui = self.Get();
        AbilityManager* ability = AbilityManager::Instance();
        if (!b || !ui || !ability) return;
        const auto none = [] {};
        switch (c) {
        case CashItem::Hammer: ui->StartRoutine(ability->Hammer(b, none)); break;
        case CashItem::Bomb: ui->StartRoutine(ability->CrossBomb(b, none)); break;
        case CashItem::Lightning: ui->StartRoutine(ability->ColorThunder(b, none)); break;
        default: break;
        }
    };
    switch (c) {
    case CashItem::Hammer: co_await Co_Hammer_Scene(board, effect); break;
    case CashItem::Bomb: co_await Co_Bomb_Scene(board, effect); break;
    case CashItem::Lightning: co_await Co_Thunder_Scene(board, effect); break;
    default: co_return;
    }
    // Counted once the scene has finished. The default case returns earlier, so None is not used
    // as an index; UI_Init sets the counts back to 0.
    CashUseCnt[static_cast<size_t>(c)] += 1;
}

// ---- debug ---------------------------------------------------------------------------------------

void UI_ThreeMatch::setCheatClearClick() {
    Note("setCheatClearClick");
    GameManager* gm = GameManager::Instance();
    MatchManager* m = MatchManager::Instance();
    // A debug tool: never in a normal run.
    if (!gm || !gm->isCheatModeOn || !m || gm->GetGameState() != GAMESTATE::ThreeMatch || !Waiting()) return;
    // Cleared first, because the loop takes an empty handle to mean that a piece is still to be
    // found.
    Item::Swap_A = nullptr;
    Item::Swap_B = nullptr;
    for (const auto& ref : m->m_ListBoard) {
        Board* b = ref.Get();
        if (!b) continue;
        // Goes through a copy of the list, since destroying a panel can change the list while it
        // is being read.
        for (const engine::Ref<Panel>& panel : std::vector<engine::Ref<Panel>>(b->m_ListPanel))
            if (Panel* p = panel.Get(); p && p->m_PanelType == PanelType::Ring) b->PanelDestroy(p);
        b->m_IsRingBoard = false;
        Item* item = b->m_Item.Get();
        // Once both pieces are found the loop goes on only to clear the rings from the remaining
        // cells.
        if (!item || !dynamic_cast<NormalItem*>(item) || Item::Swap_B) continue;
        if (!Item::Swap_A) Item::Swap_A = engine::Ref<Item>(item);
        else Item::Swap_B = engine::Ref<Item>(item);
    }
    // With fewer than two plain pieces there is nothing to start from.
    AbilityManager* ability = AbilityManager::Instance();
    if (Item::Swap_A && Item::Swap_B && ability) ability->Ability_Cheat(Item::Swap_A->board(), nullptr);
}

void UI_ThreeMatch::setCheatGameclearClick() {
    Note("setCheatGameclearClick");
    MatchManager* m = MatchManager::Instance();
    const ::Stage* st = CurrentStage();
    if (!m || !st) return;
    // Gives the match the third star's score before the clear is announced. The mask keeps the low
    // 32 bits, which then go into the int.
    m->GameScore = static_cast<int>(static_cast<uint32_t>(st->scoreStar3 & 0xffffffff));
    m->SetMatchState(MatchState::GameClear);
}
