#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "shell/tables/FreeBox.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

// The in-play ad balloon. The board re-arms it at each stage start (a small chance that it
// flies this stage, and after how many seconds of play) and closes it when bonus time begins.
// An armed balloon waits for the board to be idle in play, then drifts across the stage screen
// (9 s in, 5 s hovering, 9 s out). A tap offers a reward of the free-box table for an ad; a
// watched ad grants gold, one booster or extra moves.
//
// The balloon lives on the stage screen of the whole game only: the one-stage simulation has
// none, so its draws never move a simulated stage.
class RewardBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_RewardBoxObj; // the balloon with its button
    engine::Ref<engine::GameObject> m_ShaftObj;     // the carrier that moves
    int m_StartDelayTiemMin = 30;
    int m_StartDelayTiemMax = 120;
    int m_StartDelayTiem = 30;
    int m_ExtensionDelayTiem = 3;
    float m_Time = 0;
    bool isPaly = false;
    int MaxCount = 1;
    int Count = 0;
    FreeBox m_CurrentReward;
    std::array<engine::Ref<engine::GameObject>, 3> ChshItemEffects;
    engine::Ref<engine::GameObject> Shine;
    int Percentage = 7;
    engine::SequenceHandle m_Sequence;

    static constexpr float kFlightSeconds = 9.0f;
    static constexpr float kOutAt = 14.0f;
    static constexpr float kPathX = 650.0f;

    // A balloon with its pictures and button under the stage screen, hidden.
    static RewardBox* Attach(engine::Transform& parent);

    void Init();
    void ReStart() { Init(); }
    void PlayRewardBox(bool isMoveChoose);
    void ChooseCurrentReward(bool isMoveChoose);
    // The row a draw r picks from the running sums of one weight column, which it writes into
    // the rows: the first whose sum is above r, else the last. Null for no rows.
    static const FreeBox* RewardAt(std::vector<FreeBox>& rows, bool isMoveChoose, int r);
    void OnCLickButton();
    void ShowAd();
    void Close();
    void ResetTime();
    void RewardResult(bool _isSuccess);
    void GoldSetting(int rewardmoney);
    void CashItemEffectdisable();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Hide();
};
