#pragma once
#include "board/Manager.h"
#include "board/MatchDefine.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/ItemType.h"
#include "stages/MissionKind.h"
#include "stages/SQR_DIR.h"

#include <algorithm>
#include <functional>
#include <vector>

class Board;
class CakePanel;
class Item;
class MatchManager;
class EffectManager;

// Runs what special pieces do when they burst: the line and cross shots, the bomb's rings,
// the bonus pieces' bursts and the board shake. An effect never removes a piece itself; it
// picks the cells and the moments and asks each cell to burst. Every effect is a routine on
// this component, so StopAllAbility ends them all at once.
class AbilityManager : public Manager<AbilityManager> {
public:
    using Action = std::function<void()>;

    engine::Ref<MatchManager> m_MatchMgr;
    engine::Ref<EffectManager> m_EffectMgr;
    static constexpr float SerialBrustDelay = 0.08f;

    // ---- single special pieces ------------------------------------------------------
    void Ability_LineX(Board* board, ColorType color);
    void Ability_LineY(Board* board, ColorType color);
    void Ability_Cross(Board* board, ColorType color);
    // `complete` is the bomb cell's completion; it is called when the explosion goes off.
    void Ability_Bomb(Board* board, Item* item, int range, Action complete);
    engine::Routine Co_Ability_LineX(Board* board, ColorType color);
    engine::Routine Co_Ability_LineY(Board* board, ColorType color);
    engine::Routine Co_Ability_Cross(Board* board, ColorType color);
    engine::Routine Co_Ability_Bomb(Board* board, Item* item, int range, Action complete);

    // ---- swap combinations ------------------------------------------------------------
    // Whether the swap of a `host` piece with a `partner` has its combined effect; a pair
    // without one is swapped as an ordinary move.
    static bool CombinationBuilt(ItemType host, ItemType partner);
    // Centred on the cell of Swap_B; both swapped pieces leave without their own effects.
    void Ability_LineLine();
    void Ability_CrossLine();
    engine::Routine Co_Ability_LineLine();
    engine::Routine Co_Ability_CrossLine();
    // The bomb's combinations. `complete` is the host bomb's completion; the effect calls it
    // when the bomb's cell may go on. `color` does not change the effect.
    void Ability_BombLine(ColorType color, Action complete);
    void Ability_BombCross(ColorType color, Action complete);
    // Centred on the cell of Swap_B, not on `board`.
    void Ability_BombBomb(Board* board, int range, Action complete);
    engine::Routine Co_Ability_BombLine(ColorType color, Action complete);
    engine::Routine Co_Ability_BombCross(ColorType color, Action complete);
    engine::Routine Co_Ability_BombBomb(Board* board, int range, Action complete);
    // One long shot of the bomb combinations: `board` and every further cell in `dir`.
    engine::Routine BigShot_Dir(Board* board, SQR_DIR dir, bool jam, ItemType type);
    static constexpr float kBombLineLead = 1.3f;  // from the start to the first shot
    static constexpr float kBombCrossLead = 1.4f;

    // ---- rainbow ------------------------------------------------------------------------
    // `board` is always the rainbow's own cell. The colour burst strikes every piece of one
    // colour and calls `complete` (required) at its end; the colour change turns the swap
    // partner's colour into special pieces that all fire; the board clear of two rainbows
    // bursts the whole board ring by ring around the cell of Swap_B.
    void Ability_Rainbow(Board* board, Action complete);       // a colour of the stage
    void Ability_RainbowNormal(Board* board, Action complete); // the swap partner's colour
    engine::Routine Co_Ability_RainBowColorBrust(Board* board, ColorType color, Action complete);
    void Ability_RainbowLine(Board* board);
    void Ability_RainbowCross(Board* board);
    void Ability_RainbowBomb(Board* board);
    // The partner butterfly's colour turns into butterflies, each of which flies.
    void Ability_RainbowButterfly(Board* board);
    // `delay` does not change the effect.
    engine::Routine Co_Ability_RainBowChangeItem(Board* board, ItemType type, float delay);
    // `complete` may be empty.
    void Ability_RainbowRainbow(Board* board, Action complete);
    engine::Routine Co_Ability_RainbowRainbow(Board* board, Action complete);
    static constexpr float kRainbowLead = 30 * 0.03f; // from the start to the lightning
    static constexpr float kThunderLead = 30 * 0.02f; // the lightning booster's lead-in
    static constexpr float kChangeStep = 0.07f;       // between two changed pieces
    static constexpr float kChangedBrustStep = 0.05f; // between two changed pieces bursting

    // ---- butterfly ----------------------------------------------------------------------
    // One flight from `bd` to the cell that serves the goals best; on arrival the target
    // bursts and, by `combine`, a carried line, cross or bomb goes off there. The target is
    // reserved (bursting, receiving) from the start until the flight lands, so flights started
    // together take different cells.
    void Ability_Butterfly(Board* bd, ColorType color, ItemType combine);
    engine::Routine Co_Ability_Butterfly(Board* bd, ColorType color, ItemType combine);
    Board* GetFlyTargetBoard(bool isJam);
    // Appends the cells that would serve a goal of kind `mskind`.
    void GetMissionTargetBoards(MissionKind mskind, std::vector<Board*>& list);
    // The butterfly combinations read the pair from Swap_A and Swap_B; flights leave from the
    // cell of Swap_B. `bd`, `color` and `board` are not used.
    void Ability_ButterflyButterfly(Board* bd, ColorType color);
    void Ability_LineXButterfly();
    void Ability_LineYButterfly();
    void Ability_CrossButterfly();
    void Ability_BombButterfly(Board* board);

    // ---- bonus pieces -----------------------------------------------------------------
    void Ability_BonusCross(Board* board);
    void Ability_BonusBomb(Board* board, int range);
    engine::Routine Co_Ability_BonusCross(Board* board);
    engine::Routine Co_Ability_BonusBomb(Board* board);

    // ---- stage pieces --------------------------------------------------------------------
    // The ghost on `board` fires (after bursting the swap partner first when `iscombine`);
    // `complete` is the ghost cell's completion, called when the effect ends.
    void Ability_Ghost(Board* board, Action complete, bool iscombine);
    engine::Routine Co_Ability_Ghost(Board* board, Action complete, bool iscombine);
    // A landed jelly monster's blast: `board` and its rings up to `range`.
    void Ability_JellyMon(Board* board, int range, Action complete);
    engine::Routine Co_Ability_JellyMon(Board* board, int range, Action complete);

    // ---- boosters (started by the stage screen when a cut-scene reaches its effect) ----
    // Bursts the cell. `complete` is not called.
    engine::Routine Hammer(Board* board, Action complete);
    // Bursts the cell and clears its whole row and column. `complete` is not called.
    engine::Routine CrossBomb(Board* board, Action complete);
    // Bursts every piece of the touched piece's colour with a lightning bolt to each, then
    // calls `complete`.
    engine::Routine ColorThunder(Board* board, Action complete);
    static constexpr float kThunderDelay = 1.5f;

    // ---- debug ------------------------------------------------------------------------------
    // Bursts every cell of the board ring by ring around the cell of Swap_B, the pair first.
    // `complete` may be empty.
    void Ability_Cheat(Board* board, Action complete);
    engine::Routine Co_Ability_Cheat(Board* board, Action complete);

    // ---- building blocks ----------------------------------------------------------------
    // Bursts `board` and every further cell in `dir`; brustTime 0 waits a frame between
    // cells, above 0 that many seconds, below 0 SerialBrustDelay.
    engine::Routine Shot_Dir(Board* board, SQR_DIR dir, bool jam, float brustTime, ItemType type);
    engine::Routine Co_Shake(float power);
    // Bursts the rings 1..range around `centre`, each ring at once, `interval` seconds apart.
    engine::Routine Co_BrustRings(Board* centre, int range, float interval, ItemType type);
    void StopAllAbility();

    float BonusCrossStep() const { return BC_adddelay + SerialBrustDelay; }

    // ---- the cake ---------------------------------------------------------------------
    static constexpr int CakeRings = 7;
    // The cake whose part A lies on `board` explodes: `complete` (which takes the cake off)
    // runs 0.3 s in, then seven rings of cells around the block burst, 0.15 s apart.
    void Ability_CakePanel(Board* board, Action complete);
    engine::Routine Co_Ability_CakePanel(Board* board, Action complete);
    // The cake's cells whose part can still take a hit, A first.
    static void GetRemainCakeBoard(CakePanel* CakePanel_A, std::vector<Board*>& list);

protected:
    void Start() override;

private:
    MatchManager* Mgr() const;
    EffectManager* Fx() const;
    // Starts the two or four shots of a line or cross from the neighbours of `board`.
    void StartShots(Board* board, std::initializer_list<SQR_DIR> dirs, ItemType type);
    // Bomb + line and bomb + cross: the lead-in with the board held still, then twelve big
    // shots, each a direction and the neighbour of B it starts from.
    struct BigShot {
        SQR_DIR dir;
        SQR_DIR from;
    };
    engine::Routine Co_BombShots(bool cross, float leadIn, float hold, std::vector<BigShot> shots,
                                 Action complete);

    // The colour burst from its lightning on: strikes every piece of `color` with a bolt from
    // `source`, rings them, shrinks `source` and calls `complete`.
    // The end of both board clears: `complete`, the pair leaves without its own effects, then
    // the rings around `centre` reach every cell.
    engine::Routine Co_ClearFromPair(engine::Ref<Board> r1, engine::Ref<Board> r2, engine::Ref<Board> centre,
                                     Action complete);
    static constexpr int kRingsToClearTheBoard = std::max(MatchDefine::MaxX, MatchDefine::MaxY) - 1;
    engine::Routine Co_ColorStrike(engine::Ref<Item> source, ColorType color, bool jam, Action complete);

    // One butterfly in the air; lives until it has landed.
    struct Flight {
        int look_factor = 1;
        engine::Ref<Board> FlyTargetBoard;
        bool isJam = false;
        ItemType combine = ItemType::None;
        engine::Ref<Item> bf;
        ColorType color = ColorType::None;
    };
    static void Reserve(Board* b, bool on);
    void Arrive(const Flight& flight);
    // A line or cross swapped with a butterfly: both leave, one flight carries the line.
    void LineButterfly(ItemType line, ItemType carried);

    float BC_adddelay = 0.03f;
};
