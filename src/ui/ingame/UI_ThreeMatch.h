#pragma once
#include "engine/Component.h"
#include "ui/ingame/UI_Base.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/MissionInfo.h"
#include "stages/MissionKind.h"
#include "ui/ingame/CashItem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Board;

// The stage screen: moves, score and star gauge, goals, boosters, bonus time. The board
// manager and the goal keeper drive it through the display operations below. Until its
// widgets exist each operation is noted in `calls` (its name, with the numbers that matter
// in `values`) and the display state the game reads back is kept in plain fields.
class UI_ThreeMatch : public UI_Base {
public:
    static UI_ThreeMatch* Instance;

    struct Call {
        const char* name;
        int64_t a = 0;
        int64_t b = 0;
    };
    std::vector<Call> calls;
    void ClearRecord() { calls.clear(); }
    int Count(const char* name) const;
    const Call* Last(const char* name) const;

    // ---- fields other parts read --------------------------------------------------
    bool StarGaugeSetting = false;
    std::array<int, 3> CashUseCnt{0, 0, 0};
    CashItem SelectCashItem = CashItem::None;
    // Upper and lower edge of the free play area (the board is centred between them).
    engine::Ref<engine::GameObject> Top_Point;
    engine::Ref<engine::GameObject> Bottom_Point;

    // What the display shows (read by tests and the PVP screen).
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

    // ---- goals --------------------------------------------------------------------------
    void MissionInit(const std::vector<MissionInfo>& goals, bool isScoreMission);
    void MissionUpdate(int index, const MissionInfo& info);
    // A collected target flies to goal `index`; callback runs when it lands.
    engine::Routine GetMissionItemAnim(engine::GameObject* target, int index, MissionKind kind, int sequence,
                                       bool scale, std::function<void()> callback);
    engine::Routine GetMissionItemAnim_Stele(engine::GameObject* target, int index, MissionKind kind, int sequence,
                                             bool scale, int steletype, std::function<void()> callback);

    // ---- board notices ---------------------------------------------------------------
    void ScoreText(int Score, engine::Vec3 position, ColorType type, bool ignoreConvertPos);
    void ShufflingText();
    void ComboText(int combo);
    void BonusTime();
    engine::Routine Co_BonusTimeEffect(Board* board, bool truckbonus);
    void setEnableSkipButton();
    void setDisibleSkipButton();
    void VisibleAdRewardBox();
    void JellyMon_Select(bool on);

    // ---- boosters -----------------------------------------------------------------------
    void CashItemUse(Board* board);
    void CashItemUpdate(int index);

    // ---- debug ---------------------------------------------------------------------------
    void setCheatClearClick();
    void setCheatGameclearClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Note(const char* name, int64_t a = 0, int64_t b = 0) { calls.push_back({name, a, b}); }
};
