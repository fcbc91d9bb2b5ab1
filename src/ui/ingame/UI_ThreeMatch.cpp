#include "ui/ingame/UI_ThreeMatch.h"

#include "ui/ingame/StageHud.h"

#include "engine/Transform.h"

#include <cstring>

UI_ThreeMatch* UI_ThreeMatch::Instance = nullptr;

void UI_ThreeMatch::Awake() {
    Instance = this;
    m_GameState = GAMESTATE::ThreeMatch;
    if (!GetComponent<StageHud>()) gameObject().AddComponent<StageHud>();
    CashUseCnt = {0, 0, 0};
    SelectCashItem = CashItem::None;
    if (!Top_Point) {
        engine::GameObject* top = engine::GameObject::Create("Top_Point", &transform());
        top->transform().SetLocalPosition({0, 3.6f, 0});
        Top_Point = engine::Ref<engine::GameObject>(top);
    }
    if (!Bottom_Point) {
        engine::GameObject* bottom = engine::GameObject::Create("Bottom_Point", &transform());
        bottom->transform().SetLocalPosition({0, -3.6f, 0});
        Bottom_Point = engine::Ref<engine::GameObject>(bottom);
    }
}

void UI_ThreeMatch::OnDestroy() {
    UI_Base::OnDestroy();
    if (Instance == this) Instance = nullptr;
}

int UI_ThreeMatch::Count(const char* name) const {
    int n = 0;
    for (const auto& c : calls)
        if (std::strcmp(c.name, name) == 0) ++n;
    return n;
}

const UI_ThreeMatch::Call* UI_ThreeMatch::Last(const char* name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (std::strcmp(it->name, name) == 0) return &*it;
    return nullptr;
}

void UI_ThreeMatch::UI_Init() {
    Note("UI_Init");
    CashUseCnt = {0, 0, 0};
}

void UI_ThreeMatch::ScoreUIInit() {
    Note("ScoreUIInit");
    StarGaugeSetting = true;
    shownScore = 0;
}

void UI_ThreeMatch::ScoreUpdate(int score, bool init) {
    Note("ScoreUpdate", score, init ? 1 : 0);
    shownScore = score;
}

void UI_ThreeMatch::StartUI() { Note("StartUI"); }
void UI_ThreeMatch::EndUI() { Note("EndUI"); }

void UI_ThreeMatch::StartUI_Animation(bool anim) {
    Note("StartUI_Animation", anim ? 1 : 0);
    moveWarning = false; // the move label turns white again
}

void UI_ThreeMatch::MoveLimitSetting(int cnt) {
    Note("MoveLimitSetting", cnt);
    shownMoves = cnt;
}

void UI_ThreeMatch::MoveWarning() {
    Note("MoveWarning");
    moveWarning = true;
}

engine::Routine UI_ThreeMatch::CO_ADMoveLimitSetting(int _prvTotalcnt, int cnt, std::function<void()> callback) {
    Note("CO_ADMoveLimitSetting", _prvTotalcnt, cnt);
    if (cnt > 0) shownMoves = _prvTotalcnt + cnt;
    if (callback) callback();
    co_return;
}

void UI_ThreeMatch::MissionInit(const std::vector<MissionInfo>& goals, bool isScoreMission) {
    Note("MissionInit", static_cast<int64_t>(goals.size()), isScoreMission ? 1 : 0);
    shownGoals = goals;
}

void UI_ThreeMatch::MissionUpdate(int index, const MissionInfo& info) {
    Note("MissionUpdate", index, info.count);
    if (index >= 0 && index < static_cast<int>(shownGoals.size())) shownGoals[index] = info;
}

engine::Routine UI_ThreeMatch::GetMissionItemAnim(engine::GameObject* target, int index, MissionKind kind,
                                                  int sequence, bool scale, std::function<void()> callback) {
    (void)target;
    (void)kind;
    (void)scale;
    Note("GetMissionItemAnim", index, sequence);
    if (callback) callback();
    co_return;
}

engine::Routine UI_ThreeMatch::GetMissionItemAnim_Stele(engine::GameObject* target, int index, MissionKind kind,
                                                        int sequence, bool scale, int steletype,
                                                        std::function<void()> callback) {
    (void)target;
    (void)kind;
    (void)scale;
    Note("GetMissionItemAnim_Stele", index, steletype * 10 + sequence);
    if (callback) callback();
    co_return;
}

void UI_ThreeMatch::ScoreText(int Score, engine::Vec3 position, ColorType type, bool ignoreConvertPos) {
    (void)position;
    (void)ignoreConvertPos;
    Note("ScoreText", Score, static_cast<int>(type));
}

void UI_ThreeMatch::ShufflingText() { Note("ShufflingText"); }
void UI_ThreeMatch::ComboText(int combo) { Note("ComboText", combo); }
void UI_ThreeMatch::BonusTime() { Note("BonusTime"); }

engine::Routine UI_ThreeMatch::Co_BonusTimeEffect(Board* board, bool truckbonus) {
    (void)board;
    Note("Co_BonusTimeEffect", truckbonus ? 1 : 0);
    co_return;
}

void UI_ThreeMatch::setEnableSkipButton() { Note("setEnableSkipButton"); }
void UI_ThreeMatch::setDisibleSkipButton() { Note("setDisibleSkipButton"); }
void UI_ThreeMatch::VisibleAdRewardBox() { Note("VisibleAdRewardBox"); }
void UI_ThreeMatch::JellyMon_Select(bool on) { Note("JellyMon_Select", on ? 1 : 0); }

void UI_ThreeMatch::CashItemUse(Board* board) {
    (void)board;
    Note("CashItemUse", static_cast<int>(SelectCashItem));
}

void UI_ThreeMatch::CashItemUpdate(int index) { Note("CashItemUpdate", index); }

void UI_ThreeMatch::setCheatClearClick() { Note("setCheatClearClick"); }
void UI_ThreeMatch::setCheatGameclearClick() { Note("setCheatGameclearClick"); }
