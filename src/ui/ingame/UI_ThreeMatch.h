#pragma once
#include "board/CallSink.h"
#include "board/Manager.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/MissionInfo.h"
#include "stages/MissionKind.h"
#include "ui/ingame/CashItem.h"
#include "ui/ingame/UI_Base.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class UISprite;
} // namespace engine
class Board;
class GameManager;
class GoalItem;
class MatchManager;
class Stage;
class UI_ADPresent;

// The stage screen and heads-up display of a stage: stage number, moves, score with its
// three-star gauge, the goals and the pieces flying into them, the three boosters, the bonus
// banner and skip button, floating scores and notices. The board manager and the goal keeper
// drive it through the display operations below; PVP runs on the same screen.
//
// What callers may rely on:
// - The move and score labels show a new value at the end of their pulse (0.1 s after the
//   call); a rapid series shows the value of the last pulse to end. shownMoves and shownScore
//   are the values last asked for.
// - The gauge fills score / scoreStar3 of its span up to the third mark and beyond; a star
//   lights once the score reaches its threshold (equality included) and stays lit until the
//   next ScoreUIInit. A stage without a third-star score lights every star at its first gain.
// - Floating labels, flying goal pictures and notices come from the object pool and return
//   to it by themselves.
// - A booster is spent in the frame its cell is touched; its board effect starts when its
//   cut-scene reaches it, and its use count rises when the cut-scene has ended.
class UI_ThreeMatch : public Manager<UI_ThreeMatch, UI_Base> {
public:
    // ---- the screen's widgets (built by StageScreenLayout) ------------------------------
    engine::Ref<engine::GameObject> ThreeMatch_Obj;
    engine::Ref<engine::Label> Stage;
    engine::Ref<engine::Label> MoveLabel;
    engine::Ref<engine::Label> ScoreLabel;
    engine::Ref<engine::UISprite> ScoreGauge;
    engine::Ref<engine::GameObject> Score1_trm, Score2_trm, Score3_trm;
    engine::Ref<engine::GameObject> Star1, Star2, Star3;
    std::vector<engine::Ref<GoalItem>> m_ListGoalItem;
    engine::Ref<engine::Label> m_ScoreMission;
    engine::Ref<engine::GameObject> m_ScoreClearCheck;
    std::vector<engine::Ref<engine::Label>> List_CashItemLabel;
    std::vector<engine::Ref<engine::GameObject>> List_CashItemPlus;
    std::vector<engine::Ref<engine::GameObject>> List_CashItem; // lock covers
    std::vector<engine::Ref<engine::GameObject>> List_CashItemUnLockEffect;
    std::vector<int> List_CashItemUnLock{1, 1, 1}; // unlock stage per booster
    engine::Ref<engine::GameObject> UI_Block;
    engine::Ref<engine::GameObject> UI_JellyMonText;
    engine::Ref<engine::GameObject> Top_Point;
    engine::Ref<engine::GameObject> Bottom_Point;
    engine::Ref<engine::GameObject> ADRewardObj;
    engine::Ref<engine::GameObject> cheatClear;
    engine::Ref<engine::GameObject> BonusSkip;
    engine::Ref<engine::GameObject> PF_GetMissionItem, PF_ScoreText, PF_TextCombo, PF_TextBonus, PF_GetStarEffect,
        PF_MoveWarning, PF_Cash_Hammer, PF_Cash_Bomb, PF_Cash_Thunder, PF_StelePiece;

    // ---- state --------------------------------------------------------------------------
    GameManager* GameMgr = nullptr;
    MatchManager* MatchMgr = nullptr;
    float star3_Pos_x = 0;
    float Start1_Score_Percent = 0;
    float Start2_Score_Percent = 0;
    float Start3_Gauge_Percent = 1;
    bool StarGaugeSetting = false;
    std::array<int, 3> CashUseCnt{0, 0, 0};
    CashItem SelectCashItem = CashItem::None;
    engine::Ref<engine::GameObject> SelectCashItemObject;

    // Floating-label colours by piece colour: label and outline.
    static engine::Color LabelColor(ColorType type);
    static engine::Color OutlineColor(ColorType type);
    // The stage label: "{n}", or "S{n mod 10}" above 10000.
    static std::string StageText(int stage);

    // The values last asked for (the labels follow at the end of their pulse).
    int shownMoves = 0;
    int shownScore = 0;
    std::vector<MissionInfo> shownGoals;
    bool moveWarning = false;

    // ---- stage start ----------------------------------------------------------------
    void UI_Init();
    void ScoreUIInit();
    void ScoreUpdate(int score, bool init);
    void StartUI() override;
    void EndUI() override;
    void StartUI_Animation(bool anim);

    // ---- moves ------------------------------------------------------------------------
    void MoveLimitSetting(int cnt);
    void MoveWarning();
    // Counts the move label up cnt times, then calls back (the goal keeper adds the moves).
    engine::Routine CO_ADMoveLimitSetting(int _prvTotalcnt, int cnt, std::function<void()> callback);
    // A count-up of won moves is under way (the headless driver waits for it).
    bool CountingMoves() const { return countUps_ > 0; }

    // ---- goals --------------------------------------------------------------------------
    void MissionInit(const std::vector<MissionInfo>& goals, bool isScoreMission);
    void MissionUpdate(int index, const MissionInfo& info);
    // A collected target flies to goal `index`; callback runs when it lands.
    engine::Routine GetMissionItemAnim(engine::GameObject* target, int index, MissionKind kind, int sequence,
                                       bool scale, std::function<void()> callback);
    engine::Routine GetMissionItemAnim_Stele(engine::GameObject* target, int index, MissionKind kind, int sequence,
                                             bool scale, int steletype, std::function<void()> callback);
    // The speed a fly-in starts at: slower for later ones of the same goal.
    static float FlightStartSpeed(int sequence);

    // ---- board notices ---------------------------------------------------------------
    void ScoreText(int Score, engine::Vec3 position, ColorType type, bool ignoreConvertPos);
    void ShufflingText();
    void ComboText(int combo);
    void BonusTime();
    engine::Routine Co_BonusTimeEffect(Board* board, bool truckbonus);
    void setEnableSkipButton();
    void setDisibleSkipButton();
    void VisibleAdRewardBox();
    // The gift box on ADRewardObj (the whole game's stage screen only).
    UI_ADPresent* ADPresent() const;
    // A UI world point at the same screen point as a board world point.
    engine::Vec3 BoardToUI(engine::Vec3 world, bool addCameraOffset) const;
    void JellyMon_Select(bool on);

    // ---- buttons and boosters -----------------------------------------------------------
    void ButtonClick(engine::GameObject* object);
    void CashItemSelect(CashItem c_item);
    void CashItemUse(Board* board);
    void CashItemUpdate(int index);
    void CashItemUseApply();
    engine::Routine C0_CashItemUse(Board* board, CashItem c_item);
    engine::Routine Co_Hammer_Scene(Board* board, std::function<void()> action);
    engine::Routine Co_Bomb_Scene(Board* board, std::function<void()> action);
    engine::Routine Co_Thunder_Scene(Board* board, std::function<void()> action);

    // ---- debug ---------------------------------------------------------------------------
    void setCheatClearClick();
    void setCheatGameclearClick();

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    int countUps_ = 0;
    // Each display operation goes to the call sink (tests) with the numbers that matter.
    static void Note(const char* name, int64_t a = 0, int64_t b = 0) { NoteCall("UI_ThreeMatch", name, a, b); }
    engine::GameObject* FromPool(engine::GameObject* original);
    // A flying goal picture from the pool, reset to scale 1, upright, showing `sprite`.
    engine::GameObject* TakeFlyer(const std::string& sprite);
    void PlayStarBurst(engine::Vec3 at);
    void RaiseButton(bool raise);
    engine::GameObject* PlaceCutScene(engine::GameObject* original, Board* board, engine::Vec2 offset);
    engine::Routine Fly(engine::Ref<engine::GameObject> sprite, int index, int sequence, std::function<void()> callback);
    bool Waiting() const;
    const ::Stage* CurrentStage() const;
};
