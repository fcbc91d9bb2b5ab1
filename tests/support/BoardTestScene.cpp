/*
 * Builds stages from text rows and runs them in a real scene for board tests. A test makes a
 * Stage, adjusts its directions if needed, hands it to Start, then alternates Drag and
 * RunUntilSettled and looks at the pieces. The scene works through process-wide managers and
 * preferences, so one scene should live at a time.
 */
#include "support/BoardTestScene.h"

#include "board/Board.h"
#include "shell/ThreematchScene.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "pieces/items/Item.h"
#include "shell/GameManager.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <cstdlib>

namespace testsupport {

namespace {
// Letters without a colour, including '.', '#' and '_', give Rnd.
ColorType ColorOf(char c) {
    switch (c) {
    case 'R': return ColorType::RED;
    case 'Y': return ColorType::YELLOW;
    case 'G': return ColorType::GREEN;
    case 'B': return ColorType::BLUE;
    case 'P': return ColorType::PURPLE;
    case 'O': return ColorType::ORANGE;
    default: return ColorType::Rnd;
    }
}
DROP_DIR DirOf(char c) {
    switch (c) {
    case 'D': return DROP_DIR::D;
    case 'L': return DROP_DIR::L;
    case 'R': return DROP_DIR::R;
    default: return DROP_DIR::U;
    }
}
} // namespace

Stage MakeStage(const std::vector<std::string>& rows) {
    Stage s;
    s.appearColor = {true, true, true, true, true, false};
    s.defaultSpawnLine.fill(true);
    s.limit_Move = 20;
    s.missionType = MissionType::OrderN;
    s.isOrderNMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 10}};
    // Cell i is row i / 9 and column i % 9, so 40 is (4, 4). Without exactly nine rows the whole
    // board falls back to '.', while one row of the wrong length falls back alone.
    for (int i = 0; i < Stage::CellCount; ++i) {
        const char c = rows.size() == 9 && rows[static_cast<size_t>(i / 9)].size() == 9
                           ? rows[static_cast<size_t>(i / 9)][static_cast<size_t>(i % 9)]
                           : '.';
        PanelData floor;
        floor.paneltype = c == '#' ? PanelType::Default_Empty : PanelType::Default_Full;
        floor.defence = -1;
        s.panels[static_cast<size_t>(i)].listinfo = {floor};
        s.items[static_cast<size_t>(i)] = (c == '#' || c == '_') ? ItemType::None : ItemType::Normal;
        s.colors[static_cast<size_t>(i)] = ColorOf(c);
    }
    return s;
}

// Neighbours in a row differ by 1 and in a column by 2, modulo 4, so they never match. A two by
// two square holds four different colours.
std::vector<std::string> FixedRows(const std::vector<std::pair<int, int>>& red) {
    static const char kBack[] = {'Y', 'G', 'B', 'P'};
    std::vector<std::string> rows(9, std::string(9, '.'));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = kBack[(x + 2 * y) % 4];
    // A spare move in the top corner (O O . O), so the board never needs a shuffle.
    rows[0][0] = rows[0][1] = rows[0][3] = 'O';
    // Painted last, so a red cell at (0, 0), (1, 0) or (3, 0) replaces an orange one and takes
    // away the spare move.
    for (auto [x, y] : red) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'R';
    return rows;
}

// The sizes are not checked here, so dirs must hold nine strings of nine letters.
void SetDirs(Stage& stage, const std::vector<std::string>& dirs) {
    stage.isUseGravity = true;
    stage.DropDirs.assign(Stage::CellCount, {DROP_DIR::U});
    for (int i = 0; i < Stage::CellCount; ++i)
        stage.DropDirs[static_cast<size_t>(i)] = {DirOf(dirs[static_cast<size_t>(i / 9)][static_cast<size_t>(i % 9)])};
}

void SetCellDirs(Stage& stage, int x, int y, std::vector<DROP_DIR> dirs) {
    // Fills in a default table only when there is no full one, so earlier cell edits survive. Call
    // SetDirs first, because it overwrites every cell.
    if (stage.DropDirs.size() != Stage::CellCount) SetDirs(stage, std::vector<std::string>(9, "UUUUUUUUU"));
    stage.DropDirs[static_cast<size_t>(x + 9 * y)] = std::move(dirs);
}

BoardTestScene::BoardTestScene(uint64_t seed) {
    // mkdtemp replaces the X letters in place, so the string holds the real folder name
    // afterwards. On failure dir_ stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "m3-board-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    engine::DataPath::Override(dir_);
    engine::PlayerPrefs::Open(dir_ / "prefs.db");
    engine_ = std::make_unique<engine::Engine>();
    // Seeded before the build, so random draws from there on start from the given seed.
    engine::Random::Seed(seed);
    ThreematchScene::Build();
}

BoardTestScene::~BoardTestScene() {
    // The engine goes first, while the preferences are still open, and the folder goes last, after
    // the store in it is closed.
    engine_.reset();
    engine::PlayerPrefs::Close();
    // The error code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

// Null means either no cell at (x, y) or a cell without a piece.
Item* BoardTestScene::piece(int x, int y) const {
    Board* b = cell(x, y);
    return b ? b->m_Item.Get() : nullptr;
}

void BoardTestScene::Start(const Stage& stage, int stageNumber) {
    // The scene gets its own copy, so the caller can reuse or change its stage.
    ThreematchScene::StartStage(std::make_shared<Stage>(stage), stageNumber);
    CloseGoalPopup();
}

void CloseGoalPopup() {
    if (MissionPop* goal = Popup_Manager::INSTANCE()->GetPopup<MissionPop>(6)) goal->Click_MissionPop();
}

bool BoardTestScene::Settled() const {
    const MatchManager& m = mgr();
    // An ended stage counts as settled whatever its step is, otherwise a run would go on to the
    // frame limit after a win or loss.
    if (m.m_MatchState == MatchState::GameClear || m.m_MatchState == MatchState::GameFail) return true;
    return m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait && !m.IsSwitching();
}

void BoardTestScene::Drag(int x1, int y1, int x2, int y2) {
    // Both pieces are looked up before the press, so the handlers cannot change which ones are
    // meant. With no second piece, the first is still pressed and released.
    Item* a = piece(x1, y1);
    Item* b = piece(x2, y2);
    if (!a) return;
    a->OnTouchDown();
    if (b) b->OnTouchEnter();
    a->OnTouchUp();
}

bool BoardTestScene::RunUntilSettled(int maxFrames) {
    return engine_->StepUntil([this] { return Settled(); }, maxFrames);
}

void BoardTestScene::SetFailCount(int stageNumber, int failCount) {
    GameManager* gm = GameManager::Instance();
    // Works on a copy of the saved record, so the other fields are written back unchanged.
    SSD sd = gm->m_GameData.SSD_GetData(stageNumber);
    sd.FailCount = failCount;
    gm->m_GameData.SSD_Save(stageNumber, sd);
}

// Five colours in steps of 1 across and 2 down keep neighbours different: (4, 3) gives 10 % 5 + 1
// = 1, and (5, 3) gives 2. Cells without a piece are skipped.
void PaintNoMatch(BoardTestScene& scene) {
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (Item* it = scene.piece(x, y)) it->SetColor(static_cast<ColorType>((x + 2 * y) % 5 + 1));
}

} // namespace testsupport
