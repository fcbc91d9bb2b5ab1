#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "engine/GameObject.h"
#include "support/PowerPieceScene.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using testsupport::Put;
using testsupport::BoardTestScene;
using K = MissionKind;
using Cell = std::pair<int, int>;

int Index(int x, int y) { return x + 9 * y; }

// Obstacles the targeting only reads by kind: a plain panel of that kind is enough.
void AddPanelTemplates(std::initializer_list<PanelType> types) {
    for (PanelType t : types)
        PanelManager::Instance()->List_Panel.push_back(
            {t, engine::Ref<engine::GameObject>(engine::GameObject::CreateTemplate(
                    std::string("Test") + ToString(t), [](engine::GameObject& go) { go.AddComponent<Panel>(); }))});
}

// A board without shapes whose only red plain piece is on (6, 6), holding the goals given,
// held still so that only what the test starts bursts.
void StartWithGoals(BoardTestScene& scene, std::vector<MissionInfo> goals) {
    Stage stage = testsupport::MakeStage(testsupport::FixedRows({{6, 6}}));
    stage.missionInfo = std::move(goals);
    scene.Start(stage);
    scene.RunUntilSettled();
    scene.mgr().SpecialEffect = true;
    AddPanelTemplates({PanelType::Stele, PanelType::Stele_Hide, PanelType::Wafer_floor, PanelType::Ring,
                       PanelType::Jam, PanelType::Cracker, PanelType::Ice_Cage, PanelType::Bottle_Cage});
}

std::set<int> Targets(AbilityManager& am, bool isJam, int draws = 400) {
    std::set<int> out;
    for (int i = 0; i < draws; ++i)
        if (Board* b = am.GetFlyTargetBoard(isJam)) out.insert(b->Index());
    return out;
}

std::set<int> AllCells() {
    std::set<int> out;
    for (int i = 0; i < 81; ++i) out.insert(i);
    return out;
}

TEST(ButterflyTargets, TheGoalsDecideWhereAFlightGoes) {
    struct Case {
        const char* name;
        std::vector<MissionInfo> goals;
        std::vector<std::pair<Cell, PanelType>> panels;
        bool isJam;
        std::set<int> expected; // empty: every cell
    };
    const Case cases[] = {
        {"a colour goal takes its plain pieces", {{MissionType::OrderN, K::Red, 5}}, {}, false, {Index(6, 6)}},
        {"a caged piece is passed over",
         {{MissionType::OrderN, K::Red, 5}, {MissionType::OrderN, K::IceCage, 2}},
         {{{1, 1}, PanelType::Ice_Cage}, {{1, 2}, PanelType::Ice_Cage}, {{1, 2}, PanelType::Bottle_Cage}},
         false,
         {Index(6, 6), Index(1, 1)}},
        {"a stele goal comes first, also when done",
         {{MissionType::OrderN, K::Red, 5}, {MissionType::Stele, K::Stele, 0}},
         {{{2, 2}, PanelType::Stele}, {{2, 2}, PanelType::Stele_Hide}, {{3, 3}, PanelType::Stele}},
         false,
         {Index(2, 2)}},
        {"no covered stele left: the other goals decide",
         {{MissionType::Stele, K::Stele, 0}, {MissionType::OrderN, K::Red, 5}},
         {{{3, 3}, PanelType::Stele}},
         false,
         {Index(6, 6)}},
        {"wafer before the colours, not under a ring",
         {{MissionType::OrderN, K::Red, 5}, {MissionType::Wafer, K::Wafer, 3}},
         {{{5, 5}, PanelType::Wafer_floor}, {{5, 6}, PanelType::Wafer_floor}, {{5, 6}, PanelType::Ring}},
         false,
         {Index(5, 5)}},
        {"a jam goal leads only flights from jam",
         {{MissionType::Jam, K::Jam, 5}, {MissionType::OrderN, K::Red, 5}},
         {{{0, 0}, PanelType::Jam}},
         false,
         {Index(6, 6)}},
        {"a flight from jam spreads it to any cell without",
         {{MissionType::Jam, K::Jam, 5}, {MissionType::OrderN, K::Red, 5}},
         {{{0, 0}, PanelType::Jam}},
         true,
         {}},
        {"goals done: a cell whose obstacle can go", {{MissionType::OrderN, K::Red, 0}},
         {{{7, 7}, PanelType::Cracker}}, false, {Index(7, 7)}},
        {"nothing else: any piece that can burst", {{MissionType::OrderN, K::Red, 0}}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        StartWithGoals(scene, c.goals);
        for (const auto& [cell, type] : c.panels)
            scene.cell(cell.first, cell.second)->GenPanel(type, 1, Index(cell.first, cell.second), "");
        // The goal keeper counts obstacles at the start; these came later.
        MissionManager::Instance()->List_MsInfo_PC = c.goals;
        std::set<int> expected = c.expected.empty() ? AllCells() : c.expected;
        if (c.isJam) expected.erase(Index(0, 0));
        const std::set<int> got = Targets(*AbilityManager::Instance(), c.isJam, c.expected.empty() ? 3000 : 400);
        EXPECT_EQ(got, expected);
    }
}

// Frames from the burst until each reserved target is hit, and the targets themselves.
struct Flights {
    std::set<int> reserved;  // cells reserved in the frame after the start
    std::map<int, int> hits; // cell -> first frame seen bursting
};

Flights Record(BoardTestScene& scene, int frames) {
    Flights out;
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) scene.engine().Step();
        scene.mgr().SpecialEffect = true;
        for (int i = 0; i < 81; ++i) {
            Board* b = scene.cell(i % 9, i / 9);
            if (f == 1 && b->m_DropAnim && b->m_ItemBrusting) out.reserved.insert(i);
            if (b->m_ItemBrusting && !b->m_DropAnim && !out.hits.count(i)) out.hits[i] = f;
        }
    }
    return out;
}

TEST(ButterflyFlights, FlightsStartedTogetherTakeDifferentCellsAndLandAfterTheirFlight) {
    BoardTestScene scene;
    StartWithGoals(scene, {{MissionType::OrderN, K::Red, 5}});
    // Two red pieces to aim at; the third flight falls through to the other rules.
    Put(scene, 2, 6, ItemType::Normal, ColorType::RED);
    for (int x : {0, 4, 8}) Put(scene, x, 1, ItemType::Butterfly, ColorType::BLUE);
    for (int x : {0, 4, 8}) scene.cell(x, 1)->Brust(false, 0, true, false, ItemType::None);
    const Flights f = Record(scene, 75);
    ASSERT_EQ(f.reserved.size(), 3u);
    EXPECT_TRUE(f.reserved.count(Index(6, 6)) && f.reserved.count(Index(2, 6)));
    for (int cell : f.reserved) {
        ASSERT_TRUE(f.hits.count(cell)) << cell;
        EXPECT_NEAR(f.hits.at(cell), 60, 2) << cell; // one second in the air
    }
}

// Swapped with a butterfly, a line, cross or bomb flies to the target and goes off there; two
// butterflies send three flights. The only red piece, on (6, 6), is the target.
TEST(ButterflyFlights, CombinationsCarryThePartnersEffectToTheTarget) {
    struct Case {
        ItemType a, b;
        int flights;
        std::set<int> aroundTarget; // cells hit besides the pair and the targets
    };
    std::set<int> row, column, diagonals, square;
    for (int i = 0; i < 9; ++i) {
        row.insert(Index(i, 6));
        column.insert(Index(6, i));
    }
    for (int i = 0; i < 81; ++i) {
        const int dx = i % 9 - 6, dy = i / 9 - 6;
        if (std::abs(dx) == std::abs(dy) || dx == 0 || dy == 0) diagonals.insert(i);
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) square.insert(i);
    }
    const Case cases[] = {
        {ItemType::Butterfly, ItemType::Butterfly, 3, {}},
        {ItemType::Line_X, ItemType::Butterfly, 1, row},
        {ItemType::Butterfly, ItemType::Line_Y, 1, column},
        {ItemType::Line_C, ItemType::Butterfly, 1, {}},
        {ItemType::Butterfly, ItemType::Bomb, 1, square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.a)) + " onto " + ToString(c.b));
        BoardTestScene scene;
        StartWithGoals(scene, {{MissionType::OrderN, K::Red, 5}});
        Put(scene, 3, 1, c.a, ColorType::BLUE);
        Put(scene, 3, 2, c.b, ColorType::GREEN);
        const testsupport::SwapRecord r = testsupport::SwapAndRecord(scene, 3, 1, 3, 2, 150);
        EXPECT_EQ(r.host, c.a == ItemType::Butterfly && c.b != ItemType::Butterfly ? Index(3, 2) : Index(3, 1));
        ASSERT_TRUE(r.hits.count(Index(6, 6)));
        std::set<int> beyond;
        for (const auto& [cell, frame] : r.hits)
            if (cell != Index(3, 1) && cell != Index(3, 2)) beyond.insert(cell);
        if (c.flights == 3) {
            EXPECT_EQ(beyond.size(), 3u);
            continue;
        }
        std::set<int> expected = c.aroundTarget;
        if (c.a == ItemType::Line_C) {
            for (int i = 0; i < 81; ++i)
                if (std::abs(i % 9 - 6) == std::abs(i / 9 - 6)) expected.insert(i);
        }
        expected.insert(Index(6, 6));
        for (int cell : {Index(3, 1), Index(3, 2)}) expected.erase(cell);
        EXPECT_EQ(beyond, expected);
    }
}

TEST(ButterflyFlights, ACarriedBombKeepsItsTargetReservedUntilItHasGoneOff) {
    BoardTestScene scene;
    StartWithGoals(scene, {{MissionType::OrderN, K::Red, 5}});
    AbilityManager::Instance()->Ability_Butterfly(scene.cell(6, 1), ColorType::BLUE, ItemType::Bomb);
    Board* target = scene.cell(6, 6);
    int releasedAt = -1;
    for (int f = 1; f <= 120 && releasedAt < 0; ++f) {
        scene.engine().Step();
        scene.mgr().SpecialEffect = true;
        if (!target->m_DropAnim) releasedAt = f;
    }
    // One second of flight, then the bomb's 0.6 s before it lets the cell go.
    EXPECT_NEAR(releasedAt, 96, 2);
    EXPECT_TRUE(target->m_ItemBrusting);
}

// A butterfly faces left when it flies to the left, else the mirrored way (straight down
// included). The only red piece, on (6, 6), is the target.
TEST(ButterflyFlights, AFlightFacesTheWayItFlies) {
    struct Case {
        int fromX;
        float scaleX;
    };
    for (const Case c : {Case{8, 1.3f}, Case{6, -1.3f}, Case{0, -1.3f}}) {
        SCOPED_TRACE(c.fromX);
        BoardTestScene scene;
        StartWithGoals(scene, {{MissionType::OrderN, K::Red, 5}});
        AbilityManager::Instance()->Ability_Butterfly(scene.cell(c.fromX, 0), ColorType::BLUE, ItemType::None);
        scene.engine().StepFrames(10);
        // The flying piece is nobody's cell piece.
        std::vector<float> facing;
        for (const auto& ref : ObjectPool::Instance()->objectPools["ButterFlyItem"])
            if (engine::GameObject* go = ref.Get(); go && go->activeSelf()) facing.push_back(go->transform().localScale().x);
        ASSERT_EQ(facing.size(), 1u);
        EXPECT_NEAR(facing.front(), c.scaleX, 1e-4f);
    }
}

} // namespace
