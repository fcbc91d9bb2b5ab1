#pragma once
#include "board/BoardMask.h"
#include "board/BoardTurnState.h"
#include "board/CellItemRef.h"
#include "board/CellStamp.h"
#include "board/MatchDefine.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/DROP_DIR.h"
#include "stages/ItemType.h"
#include "stages/PanelType.h"
#include "stages/SQR_DIR.h"

#include <memory>
#include <string>
#include <vector>

class Stage;
class Item;
class Panel;
class MatchManager;
class ItemManager;
class GravityDisplayer;
class FoodArvPanel;
class BottleCagePanel;
class RingPanel;
class ConveyerBeltPanel;

// One cell of the 9 x 9 board: its piece, its panels, its drop directions and the flags of
// what is happening on it this turn (BoardTurnState). Cells are made once per scene and
// re-initialised for every stage.
class Board : public engine::Component, public BoardTurnState {
public:
    ~Board() override;
    engine::Ref<MatchManager> MatchMgr;
    engine::Ref<ItemManager> ItemMgr;

    int X() const { return m_X; }
    void SetX(int x) { m_X = x, ++s_LayoutStamp; }
    int Y() const { return m_Y; }
    void SetY(int y) { m_Y = y, ++s_LayoutStamp; }
    int Index() const { return m_X + MatchDefine::MaxX * m_Y; }

    std::shared_ptr<Stage> m_CSD;
    engine::Ref<Panel> m_DefaultPanel;
    std::vector<engine::Ref<Panel>> m_ListPanel;
    engine::Ref<FoodArvPanel> m_FoodArrive;
    CellItemRef m_Item;

    static std::vector<engine::Ref<Board>> m_ListMagicColorBoard;
    static std::vector<engine::Ref<BottleCagePanel>> m_ListBottlePanel;
    static std::vector<engine::Ref<RingPanel>> m_ListRingPanel;
    static int m_WarpCount;
    static std::vector<engine::Ref<Panel>> m_ListWarpPanel;
    static std::vector<engine::Ref<FoodArvPanel>> m_ListFoodArvPanel;
    static std::vector<engine::Ref<Panel>> m_ListBearStartPanel;
    static std::vector<engine::Ref<ConveyerBeltPanel>> m_ListConveyerBeltPanel;

    bool m_IsCreatorEmpty = false;
    bool m_IsCreatorFood = false;
    bool m_IsCreatorSprial = false;
    bool m_IsCreatorTimeBomb = false;
    bool m_IsCreatorFoodSprial = false;
    bool m_IsCreatorFoodTimeBomb = false;
    bool m_IsCreatorSprialTimeBomb = false;
    bool m_IsCreatorKey = false;
    bool m_IsCreatorKeyFood = false;
    bool m_IsCreatorKeyTimeBomb = false;
    bool m_IsWarpInBoard = false;
    engine::Ref<Board> m_WarpOutBoard;
    bool m_IsWarpOutBoard = false;
    engine::Ref<Board> m_WarpInBoard;
    bool m_IsConveyerBeltBoard = false;
    bool m_IsCakeBoard = false;
    bool m_IsJamBoard = false;
    bool m_IsRingBoard = false;
    bool m_isEnemyJamBoard = false;
    engine::Ref<Item> CoveyerItem;
    bool isListDrop = false;
    std::vector<DROP_DIR> PossibleDrop_Dirs;
    int SeleteDropIndex = 0;
    static bool isTutorialSeed;
    static std::vector<ColorType> List_Seed;
    engine::Ref<GravityDisplayer> m_GravityDisplayer;
    engine::RoutineHandle PointJamPanelRoutine;
    SQR_DIR Side_Dir = SQR_DIR::TOPLEFT;

    // ---- neighbours ----------------------------------------------------------------
    Board* Top() const { return Near(kTop); }
    Board* Bottom() const { return Near(kBottom); }
    Board* Right() const { return Near(kRight); }
    Board* Left() const { return Near(kLeft); }
    Board* TopLeft() const { return Near(kTopLeft); }
    Board* TopRight() const { return Near(kTopRight); }
    Board* BottomLeft() const { return Near(kBottomLeft); }
    Board* BottomRight() const { return Near(kBottomRight); }
    Board* operator[](SQR_DIR dir) const;
    Board* operator[](DROP_DIR dir) const;
    // 0 top, 1 bottom, 2 right, 3 left.
    Board* operator[](int side) const;
    Board* Neighbor(SQR_DIR dir) const { return (*this)[dir]; }
    Board* Neighbor(DROP_DIR dir) const { return (*this)[dir]; }
    Board* Side4(int side) const { return (*this)[side]; }

    // ---- drop directions -----------------------------------------------------------
    DROP_DIR Drop_Dir() const;
    void SetDrop_Dir(DROP_DIR dir);
    Board* Drop() const;
    std::vector<Board*> Drops() const;
    Board* DropLeft() const;
    Board* DropRight() const;
    std::vector<Board*> DropReference() const;
    template <class Fn>
    bool EachDropReference(Fn&& fn) const;
    std::vector<Board*> GravityReference() const;
    engine::Vec3 GetDropVector() const;
    engine::Vec3 GetWarpDropVector() const;

    // ---- areas and lookups ---------------------------------------------------------
    std::vector<Board*> GetBoardDir(SQR_DIR dir, int rimit) const;
    std::vector<Board*> GetBoardAround(int range, bool onlyboundary) const;
    std::vector<Board*> GetBoardAround2X2(int range, bool onlyboundary) const;
    template <class T>
    T* GetPanel() const {
        for (const auto& p : m_ListPanel)
            if (Panel* panel = p.Get())
                if (T* t = dynamic_cast<T*>(panel)) return t;
        return nullptr;
    }
    Panel* GetPanel(PanelType type) const;
    bool HasPanel(PanelType type) const { return GetPanel(type) != nullptr; }
    ConveyerBeltPanel* GetConveyerBeltPanel() const;
    bool Equals(const Board* other) const;
    engine::Vec3 GetBoardPos() const;
    Item* item() const;

    // ---- set-up and removal --------------------------------------------------------
    void Init(int x, int y, std::shared_ptr<Stage> stage);
    void ItemDestroy();
    void PanelDestroy();
    void PanelDestroy(Panel* panel);
    void PanelDestroy(PanelType type);
    void DefaultPanel(PanelType type, int def, int val, const std::string& addInfo);
    void GenPanel(PanelType type, int def, int val, const std::string& addInfo);
    void GenSpecialPanel(PanelType type, int def, int val, const std::string& addInfo);
    void SetDropRotation(engine::Transform& trans) const;
    engine::Vec3 GetDropPanelPostion(PanelType type, bool rotate, float offsetX, float offsetY) const;
    static void AddMgrVarClear();
    static void SpecialPanelDestory();

    // ---- jam -----------------------------------------------------------------------
    // The cell can take jam: not fixed, a piece may lie and burst on it, and it counts.
    bool IsJamPanelPossible() const;
    // Jam (own or the opponent's) on the cell after `delay` seconds, unless it already has
    // own jam or stopped accepting jam meanwhile. The effect plays off the reverse board only;
    // `withoutEffect` is kept for callers and changes nothing.
    void JamPanelCreate(float delay, bool isEnemyJam, bool withoutEffect, bool _isReverseBoard, bool _isPvpPlayerTurn);
    // One cell of a jam trail along a shot: gives the cell jam while `jam` holds and returns
    // whether the trail goes on (it passes over cells that never count).
    bool JamPanelCreateCountinue(bool jam);
    // The cell pops: from a larger scale in front back to its rest, after `delay` seconds. A new
    // pop replaces a running one.
    void PointJamPanel(float delay);
    // Where the cell rests in the field, and at which scale.
    engine::Vec3 RestLocalPosition() const;

    // ---- state queries -------------------------------------------------------------
    bool IsItemExist() const;
    bool IsItemMatch() const;
    bool IsItemSwitch() const;
    bool IsItemDrop() const;
    bool IsItemBrust() const;
    bool IsItemArountBrust() const;
    bool IsItemHaveNextItem() const;
    bool IsPanelItemExist() const;
    bool IsPanelItemDrop() const;
    bool IsPanelItemMatch() const;
    bool IsPanelItemSwitch() const;
    bool IsPanelItemBrust() const;
    bool IsPanelAllBrust() const;
    bool IsPanelDestory() const;
    bool IsPanelArountBrust() const;
    bool IsPanelTogetherMission() const;
    bool IsPanelCage() const;
    bool IsPanelFixed() const;
    bool IsPanelNeverMission() const;
    bool IsPanelBrustDestroy() const;
    bool IsNowItemEmpty() const;
    bool IsNowItemMatch() const;
    bool IsNowItemSwitch() const;
    bool IsNowMatchSwitch() const;
    bool IsNowItemBrust() const;
    bool IsNowPanelBrustDestroy() const;
    bool IsNowBoardBrust() const;
    bool IsNowItemDrop() const;
    bool IsCondItemDrop() const;
    bool IsHole() const { return HasPanel(PanelType::Default_Empty); }

    // ---- match finding -------------------------------------------------------------
    void FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& list, SQR_DIR dir);
    int FindMatches_Dir_Recursive(ColorType color, SQR_DIR dir, bool& isJam, int count);
    bool CheckColorMatch(ColorType color, SQR_DIR dir);
    void FindMatchesHorizontal(std::vector<Board*>& listx);
    void FindMatchesVertical(std::vector<Board*>& listy);
    void FindMatchesSquare(std::vector<Board*>& listsquare);
    std::vector<Board*>& FindMatchesAround(int matches);

    // ---- drops, refills and spawning -----------------------------------------------
    bool GravityDropItemRow(Board* pb);
    bool DropItemRow(Board* pb);
    // A drop walk changes the board only where it meets a cell waiting for a piece
    // (IsNowItemEmpty): these are the cells of `cells` that wait, by Index().
    static BoardMask NowItemEmptyCells(const std::vector<Board*>& cells);
    // The same of the cells of `among` alone, each found by its index in `cellAt`.
    static BoardMask NowItemEmptyCells(Board* const* cellAt, BoardMask among);
    // Walks that reached a cell waiting for a piece, since start.
    static int s_DropWalkEffects;
    // The cells (by Index()) whose piece a drop walk may have changed since it was cleared: a
    // walk changes a piece only where it meets a waiting cell, there and at the cell it takes
    // from.
    static BoardMask s_DropTouched;
    // Changes whenever a cell's place, drop directions or warp partner may have changed, and
    // when a cell is freed.
    static int s_LayoutStamp;
    // Moves whenever a cell's picked drop direction (SeleteDropIndex) may have changed.
    static unsigned s_DropDirStamp;
    // Moves with what else a drop walk reads or does that no other stamp shows: a side drop's
    // turn taken, a loop warned of, a spawn at the top asked for.
    static unsigned s_DropStamp;
    // Checking mode (tests): every neighbour read compares the kept neighbour with a fresh
    // lookup; s_NeighbourFaults counts those that differ.
    static bool s_CheckNeighbours;
    static int s_NeighbourFaults;
    // Where this cell's piece comes from with the stage's own gravity (holes passed over). It
    // reads the drop directions, the layout and which cells are holes, so it is found once per
    // their stamps.
    Board* GetDropBoard() const {
        if (m_DropBoardLayout == s_LayoutStamp && m_DropBoardDirs == s_DropDirStamp &&
            m_DropBoardPanels == CellStamp::Panels() && !s_CheckNeighbours)
            return m_DropBoard;
        return KeepDropBoard();
    }
    Board* GetTopBoard() const;
    bool TopSpawnItem();
    bool CreatorSpawnItem(Board* top);
    bool CreatorSpawnItem_Side(Board* side);
    void WarpOutItemCreate(Board* top);
    void WarpInItemDestroy(Board* top);
    Board* SideDrop(Board* bd);
    bool IsCheckDropLine(Board* side) const;
    bool CheckLastDrop() const;
    void ChangeDropDir(Board* drop);
    void ItemDrop(Board* drop, bool side);
    void ItemDropAnim(bool create, bool side);
    void ItemDropPause();
    Item* GenItem(ItemType type, ColorType color, int val, bool falling, bool score, bool copy);
    Item* CreateItem(ItemType type, ColorType color);
    void MysteryChange(ColorType color);

    // ---- bursts, takes and score popups --------------------------------------------
    void Brust(bool rangebrust, float delay, bool sound, bool comboscore, ItemType type);
    void CombineBrust(ItemType combinetype);
    void Take();
    void AroundBrust();
    void PanelBrust(Board* arroundRoot);
    void ShowSore_Init(Board* db, ColorType Color);
    // The whole turn state (BoardTurnState) back to its defaults. The routines that clear
    // those marks end when the cell's routines are stopped; so must the marks, or they
    // outlive them.
    void ClearTurnState();

protected:
    void Start() override;
    void OnDestroy() override { ++s_LayoutStamp; }

private:
    bool CheckLastDropOf(const Board* n) const;
    // The neighbours that drop into this cell, each once, in side order; they change only with
    // the layout or a drop direction picked, so they are found once per both stamps.
    mutable Board* m_DropFrom[4] = {};
    mutable int m_DropFromCount = 0;
    mutable int m_DropFromLayout = -1;
    mutable unsigned m_DropFromStamp = 0;
    void FindDropFrom(Board* (&out)[4], int& count) const;
    mutable Board* m_DropBoard = nullptr;
    mutable int m_DropBoardLayout = -1;
    mutable unsigned m_DropBoardDirs = 0;
    mutable unsigned m_DropBoardPanels = 0;
    Board* KeepDropBoard() const;
    Board* LookUpDropBoard() const;
    static bool ContinuesMatch(const Board* n, ColorType color);
    engine::Routine Co_Brust(float delay, bool sound, bool comboscore, ItemType type);
    // A burst's two halves, either side of its delay: the mark of a piece that bursts (false
    // when the cell has none to burst), then the burst itself.
    bool MarkItemBrust();
    void FinishBrust(bool item, bool sound, bool comboscore, ItemType type);
    engine::Routine Co_CombineBrust(ItemType combinetype);
    engine::Routine Co_ItemBrustComplete();
    engine::Routine Co_AroundItemBrustComplete(Board* n);
    engine::Routine Co_PanelBrustComplete(engine::Ref<Panel> panel, bool isbrust, bool destroy);
    engine::Routine Co_ShowScore(Board* db, ColorType Color);
    engine::Routine Co_Take();
    engine::Routine Co_JamPanelCreate(float delay, bool isEnemyJam, bool _isReverseBoard, bool _isPvpPlayerTurn);
    engine::Routine PointJamPanelInternal(float delay);
    MatchManager* mgr() const;
    Panel* MakePanel(PanelType type);
    // A piece's goal report that fails must not stop the routine that made it.
    bool ApplyMission(Item* it);

    int m_X = 0;
    int m_Y = 0;
    // A drop pass walks a chain once; a stage whose drop graph loops would otherwise recurse
    // without end.
    static int s_DropPass;
    int m_DropPassMark = -1;
    enum NearSide { kTop, kBottom, kRight, kLeft, kTopLeft, kTopRight, kBottomLeft, kBottomRight, kNearCount };
    mutable Board* m_Near[kNearCount] = {};
    mutable int m_NearStamp = -1;
    Board* Near(NearSide k) const {
        return m_NearStamp == s_LayoutStamp && !s_CheckNeighbours ? m_Near[k] : NearLookedUp(k);
    }
    Board* NearLookedUp(int k) const;
    // The neighbour toward `dir`, as operator[](SQR_DIR) gives it, for the match search's walks.
    Board* NearToward(SQR_DIR dir) const {
        static constexpr NearSide kSides[] = {kTop,      kBottom,    kLeft,       kRight,
                                              kTopRight, kTopLeft,   kBottomLeft, kBottomRight};
        const auto k = static_cast<unsigned>(dir) - 1;
        return k < kNearCount ? Near(kSides[k]) : nullptr;
    }
    bool WalkDropChain(Board* pb, bool gravity);
    bool EntersDropWalk(Board* pb, bool gravity, bool& empty);
    bool FillFromSupplier(bool gravity);
    bool EnterDropPass(Board* pb);
};
