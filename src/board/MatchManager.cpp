/*
 * Runs the match-three board, from building its cells to judging a swap. StartGame lays a stage
 * onto the cells in a fixed order: colours, cells, panels, then pieces, since the later parts read
 * the earlier ones. After that one step object at a time has control: SetMatchState picks the
 * phase, SetStep picks the step, and Update drives it each frame. Swaps, shuffles and hints run as
 * routines beside the steps; a swap that stands or a shuffle that succeeds leads back to the
 * Matching step. Move searches share member lists, so a result holds only until the next search.
 */
#include "board/MatchManager.h"

#include "pieces/abilities/AbilityManager.h"

#include "board/Board.h"
#include "board/BoardMask.h"
#include "board/Border.h"
#include "board/GravityDisplayer.h"
#include "board/MatchDefine.h"
#include "board/ObjectPool.h"
#include "board/steps/BaseStep.h"
#include "engine/input/Input.h"
#include "board/steps/ClearStep.h"
#include "board/steps/FailStep.h"
#include "board/steps/MatchingStep.h"
#include "board/steps/MissionStep.h"
#include "board/steps/ShufflingStep.h"
#include "board/steps/WaitStep.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/tween/Tween.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/BearJumpStep.h"
#include "pieces/panels/BearSpawnStep.h"
#include "pieces/panels/ChameleonStep.h"
#include "pieces/panels/ConveyerBeltPanel.h"
#include "pieces/panels/ConveyerBeltStep.h"
#include "pieces/panels/EmptyPanel.h"
#include "pieces/panels/RingPanel.h"
#include "stages/PanelEntryCheck.h"
#include "pieces/panels/IceCreamStep.h"
#include "pieces/panels/MagicColorStep.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/TimeBombStep.h"
#include "pvp/PVPCheck.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "stages/DataManager.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/RewardBox.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>
#include <array>

using Gemvar::Net::PVP_Manager;

engine::Event<> MatchManager::SwitchingApply;

namespace {
SoundManager* Speaker() { return SoundManager::Instance(); }
} // namespace

MatchManager::MatchManager() = default;
MatchManager::~MatchManager() = default;

// The board takes one finger at a time: a second finger would start a second swap.
void MatchManager::OnCreate() {
    engine::Input::SetMultiTouchEnabled(false);
    ++Board::s_LayoutStamp; // cells reach their neighbours through the manager
}

// Moves the layout stamp on, so that neighbours the cells looked up through this manager do not
// count as current after it is gone.
void MatchManager::OnDestroy() { ++Board::s_LayoutStamp; }

void MatchManager::Start() { EnsureStarted(); }

void MatchManager::Update() {
    // There is no current step until the first SetStep, so an idle board simply does nothing here.
    if (m_Step) m_Step->Step_Process();
}

engine::Component& MatchManager::RoutineHost() {
    if (GameManager* gm = GameManager::Instance()) return *gm;
    return *this;
}

// Start and StartGame both come through here, whichever is first. The flag is raised before the
// work, so steps and cells are made once even if a call comes back in midway.
void MatchManager::EnsureStarted() {
    if (m_Started) return;
    m_Started = true;
    m_DicStep[StepType::Wait] = std::make_unique<WaitStep>();
    m_DicStep[StepType::Shuffling] = std::make_unique<ShufflingStep>();
    m_DicStep[StepType::Matching] = std::make_unique<MatchingStep>();
    m_DicStep[StepType::TimeBomb] = std::make_unique<TimeBombStep>();
    m_DicStep[StepType::IceCream] = std::make_unique<IceCreamStep>();
    m_DicStep[StepType::ConveyerBelt] = std::make_unique<ConveyerBeltStep>();
    m_DicStep[StepType::Chameleon] = std::make_unique<ChameleonStep>();
    m_DicStep[StepType::MagicColor] = std::make_unique<MagicColorStep>();
    m_DicStep[StepType::BearJump] = std::make_unique<BearJumpStep>();
    m_DicStep[StepType::BearSpawn] = std::make_unique<BearSpawnStep>();
    m_DicStep[StepType::Mission] = std::make_unique<MissionStep>();
    m_DicStep[StepType::Clear] = std::make_unique<ClearStep>();
    m_DicStep[StepType::Fail] = std::make_unique<FailStep>();
    // The steps get their manager before any Step_Init or Step_Play can run; StartGame calls this
    // method ahead of StepInit for that reason.
    for (auto& [type, step] : m_DicStep) step->MatchMgr = this;
    m_GameMgr = GameManager::Instance();
    m_ItemMgr = ItemManager::Instance();
    m_UIMgr = UI_ThreeMatch::Instance();
    BoardCreate();
}

void MatchManager::BoardCreate() {
    m_ListBoard.clear();
    ++Board::s_LayoutStamp; // cells keep their neighbours for one stamp
    engine::GameObject* tmpl = Board_Prefab.Get();
    engine::Transform* parent = GameField ? &GameField->transform() : nullptr;
    if (!tmpl || !ObjectPool::Instance()) {
        engine::LogError("BoardCreate: no cell template or object pool");
        return;
    }
    for (int i = 0; i < MatchDefine::MaxX * MatchDefine::MaxY; ++i) {
        Board* b = ObjectPool::Instance()->GetObject<Board>(tmpl, parent);
        if (!b) {
            engine::LogError("BoardCreate: the cell template carries no Board");
            // A half-built grid is thrown away whole, so GetBoard answers null for all cells
            // instead of for some of them.
            m_ListBoard.clear();
            return;
        }
        // Cells are made row by row, so index 13 becomes x 4, y 1. GetBoard finds cells by x + 9 *
        // y and depends on this order.
        b->SetX(i % MatchDefine::MaxX);
        b->SetY(i / MatchDefine::MaxX);
        m_ListBoard.emplace_back(b);
    }
    // The second stamp drops neighbours that a cell may have looked up while the list was still
    // filling.
    ++Board::s_LayoutStamp;
}

// ---- stage start and end -----------------------------------------------------------------

void MatchManager::StartGame(int stage) {
    Popup_Manager::INSTANCE()->add_displaychk = false;
    m_StageIndex = stage;
    auto record = DataManager::LoadStage(stage, 0);
    if (!record) {
        engine::LogError("StartGame: stage " + std::to_string(stage) + " could not be loaded");
        return;
    }
    StartGame(std::make_shared<Stage>(std::move(*record)));
}

void MatchManager::StartGame() {
    auto record = DataManager::LoadStage(m_StageIndex, m_DataSet);
    if (!record) {
        engine::LogError("StartGame: stage " + std::to_string(m_StageIndex) + " could not be loaded");
        return;
    }
    StartGame(std::make_shared<Stage>(std::move(*record)));
}

void MatchManager::StartGame(std::shared_ptr<Stage> stage) {
    if (!stage) return;
    // A stage can be started before the component's own Start has run, so the steps and cells are
    // made sure of here.
    EnsureStarted();
    engine::Log("게임 시작 버튼 클릭");
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore_All();
    if (EffectManager* fx = EffectManager::Instance()) fx->Prewarm();
    const int r = engine::Random::Range(0, 3);
    if (!PlayingPVPManager()) {
        static const char* const music[] = {"play_bgm1", "play_bgm2", "intro_bgm"};
        Speaker()->PlayBGM(music[r], true, true, 1);
    }
    m_CSD = std::move(stage);
    // Gravity needs one direction for each of the cells. A stage that does not use its own, or
    // whose list has another length, gets a fresh list from CreateGravity, so later code can index
    // by cell.
    if (!m_CSD->isUseGravity || m_CSD->DropDirs.size() != static_cast<size_t>(Stage::CellCount)) {
        if (m_CSD->isUseGravity) engine::LogWarning("Stage drop directions are incomplete; using default gravity");
        m_CSD->DropDirs.clear();
        m_CSD->CreateGravity();
    }
    // A record made in code never went through the loader's check of its panels.
    PanelEntryCheck::Apply(*m_CSD, std::to_string(m_StageIndex));
    StepInit();
    VariableInit();
    if (ItemManager* im = ItemManager::Instance()) im->Init();
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->UI_Init();
    if (MissionManager* mm = MissionManager::Instance()) mm->MissionSetting(m_CSD);
    MissionPopupSetting(*m_CSD);
    StageSetting(*m_CSD);
    // Must follow StageSetting, which refills m_AppearColor from the stage: run earlier, the
    // colours removed or reordered here would come back.
    CrazyLevelSetting();
    BoardSetting(m_CSD);
    PanelSetting(*m_CSD);
    // Pieces come after the panels because the starting fill looks at rings and drop directions
    // when it decides which colours have to change.
    ItemSetting(*m_CSD, nullptr);
    BoardPosionSetting();
    if (::RewardBox* box = RewardBox.Get()) box->ReStart();
    m_MatchState = MatchState::PrepareGame;
    FirebaseManager* fb = FirebaseManager::Instance();
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, std::string("begin"), m_StageIndex);
    if (GameManager* gm = GameManager::Instance()) {
        // The load event is sent just for a stage with no clear so far, and Analytics_GameEnd
        // sends its counterpart on the first clear.
        if (gm->m_GameData.SSD_GetData(m_StageIndex).TotalClearCnt == 0)
            fb->logEvent(FB_EVENT_NAME::STAGE_LEVEL,
                         gm->m_GameData.GamePlayFirst ? FB_EVENT_PARAM_NAME::newuser : FB_EVENT_PARAM_NAME::user,
                         std::string("load"), m_StageIndex);
    }
    check_session_check_play = false;
}

void MatchManager::StepInit() {
    // A turn an earlier stage left unfinished must not run the obstacle steps of this one.
    BaseStep::isItemStep = false;
    for (auto& [type, step] : m_DicStep) step->Step_Init();
}

void MatchManager::SetStep(StepType step) {
    // While the bonus time is being skipped, any step asked for becomes Wait, so a routine still
    // finishing cannot set the board going again.
    if (m_MatchState == MatchState::BonusTimeSkip) step = StepType::Wait;
    auto it = m_DicStep.find(step);
    // A type without a step object is ignored and the current step stays in control.
    if (it == m_DicStep.end()) return;
    m_StepType = step;
    m_Step = it->second.get();
    // Step_Play comes last: if a step switches on to another from inside it, nothing after the
    // call overwrites that choice.
    m_Step->Step_Play();
}

void MatchManager::SetMatchState(MatchState state) {
    // The state is stored before anything is started, because SetStep and the combo methods read
    // it. Going to Playing after a skip would otherwise still have its Matching step turned into
    // Wait.
    m_MatchState = state;
    switch (state) {
    case MatchState::PrepareGame: break;
    case MatchState::Playing: SetStep(StepType::Matching); break;
    case MatchState::Shuffling: Shuffling(); break;
    case MatchState::BonusTime:
        Anlytics_BonusTime();
        if (::RewardBox* box = RewardBox.Get()) box->Close();
        BonusTime();
        break;
    case MatchState::BonusTimeSkip:
        // The bonus routine is stopped before its effects go back to the pool, so it cannot go on
        // working beside SkipBonusTime.
        StopRoutine(BonusTimeIEnumerator);
        if (ObjectPool::Instance()) ObjectPool::Instance()->Effect_Restore_All();
        SkipBonusTime();
        break;
    case MatchState::GameClear: {
        if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->setDisibleSkipButton();
        Speaker()->StopBGM(true, 0.5f);
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        // Popup_Push takes no argument; popup_index has to be set before it to say which popup is
        // meant.
        pm->popup_index = 16;
        pm->Popup_Push();
        StageFailCount(false);
        Analytics_GameEnd(true);
        break;
    }
    case MatchState::GameFail: {
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        // The cause is read from the mission manager, so whoever brings about the failure must set
        // m_FailType first, as the two shuffle methods do before SetStep(Fail). With no cause, no
        // popup is pushed.
        const FailType fail = MissionManager::Instance() ? MissionManager::Instance()->m_FailType : FailType::None;
        GameContinuePop* cont = pm->GetPopup<GameContinuePop>(4);
        switch (fail) {
        case FailType::ShufflingOver:
            pm->popup_index = 14;
            pm->Popup_Push();
            break;
        case FailType::TimeBombOver:
            if (cont) cont->continueType = 5, cont->failCnt = CountineFail + 1;
            pm->popup_index = 4;
            pm->Popup_Push();
            break;
        case FailType::Limit_Move:
            // The continue type climbs with the failures of this play and stops at 2: the first
            // failure gives 0, the second 1, the third and later ones 2. A bomb failure uses 5
            // each time, and failCnt counts from 1.
            if (cont) cont->continueType = std::min(CountineFail, 2), cont->failCnt = CountineFail + 1;
            pm->popup_index = 4;
            pm->Popup_Push();
            break;
        case FailType::None: break;
        }
        // Raised only after the popup fields above were filled, since they are worked out from the
        // old value. VariableInit sets it back to 0 for a new stage.
        CountineFail += 1;
        StageFailCount(true);
        break;
    }
    }
}

void MatchManager::Shuffling() { StartRoutine(Co_Shuffling()); }

void MatchManager::StageFailCount(bool isfail) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SSD sd = gm->m_GameData.SSD_GetData(m_StageIndex);
    // A failure adds one and stops at the type's limit instead of wrapping; a clear sets the count
    // to 0. What is stored is therefore the run of failures since the last clear, which
    // CrazyLevelSetting uses to ease the stage.
    sd.FailCount = isfail ? engine::SaturatingAdd(sd.FailCount, 1) : 0;
    gm->m_GameData.SSD_Save(m_StageIndex, sd);
}

bool MatchManager::isFailedStage() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->m_GameData.SSD_GetData(m_StageIndex).FailCount > 0;
}

Board* MatchManager::GetBoard(int x, int y) const {
    // Both coordinates are checked on their own because the index alone would not show an error: x
    // 9, y 0 would give index 9, which is the cell at x 0, y 1.
    if (x < 0 || x >= MatchDefine::MaxX || y < 0 || y >= MatchDefine::MaxY) return nullptr;
    const size_t i = static_cast<size_t>(x + MatchDefine::MaxX * y);
    return i < m_ListBoard.size() ? m_ListBoard[i].Get() : nullptr;
}

void MatchManager::EndGame() {
    if (GameField) GameField->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->SetGameState(GAMESTATE::WorldMap);
}

void MatchManager::FirstGameEnd() {
    if (GameField) GameField->SetActive(false);
}

void MatchManager::GoToEditor() { engine::Engine::Current().LoadScene("EditorMode"); }

void MatchManager::Anlytics_BonusTime() {
    const int moves = m_CSD ? m_CSD->limit_Move : 0;
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::move, moves, m_StageIndex);
}

void MatchManager::Analytics_GameEnd(bool isClear) {
    FirebaseManager* fb = FirebaseManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->m_GameData;
    data.SSD_TotalPlayCnt_Plus(m_StageIndex);
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, std::string("play"), m_StageIndex);
    if (isClear) {
        // The method returns the new number of clears, so the value 1 further down marks the first
        // clear of this stage.
        const int clears = data.SSD_TotalClearCnt_Plus(m_StageIndex);
        fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, std::string("clear"), m_StageIndex);
        fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::score, GameScore, m_StageIndex);
        // A clear is worth one star, and reaching each of the two limits adds one. With limits of
        // 1000 and 2000, a score of 1500 gives 2 stars and exactly 2000 gives 3. The score is
        // widened for the comparison.
        int star = 1;
        if (m_CSD && static_cast<int64_t>(GameScore) >= m_CSD->scoreStar2) star += 1;
        if (m_CSD && static_cast<int64_t>(GameScore) >= m_CSD->scoreStar3) star += 1;
        fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::star, star, m_StageIndex);
        if (clears == 1) {
            fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, std::string("clearcount"), m_StageIndex);
            fb->logEvent(FB_EVENT_NAME::STAGE_LEVEL,
                         data.GamePlayFirst ? FB_EVENT_PARAM_NAME::newuser : FB_EVENT_PARAM_NAME::user,
                         std::string("clear"), m_StageIndex);
        }
        if (m_StageIndex == 10)
            fb->logEvent(FB_EVENT_NAME::STAGE_10_CLEAR, FB_EVENT_PARAM_NAME::user, std::string("check"), m_StageIndex);
    } else {
        data.SSD_TotalFailCnt_Plus(m_StageIndex);
        fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, std::string("fail"), m_StageIndex);
    }
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) {
        const int n = ui->CashUseCnt[0] + ui->CashUseCnt[1] + ui->CashUseCnt[2];
        if (n > 0) fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::useitem, n, m_StageIndex);
    }
}

// ---- set-up -------------------------------------------------------------------------------

void MatchManager::VariableInit() {
    // A chain of combos counts from 1, the value ComboText also returns to when a chain ends.
    ComboCnt = 1;
    CountineFail = 0;
    GameScore = 0;
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) {
        ui->StarGaugeSetting = false;
        ui->ScoreUpdate(0, true);
    }
    // Both calls also end the scaling of marked pieces and empty their lists, so no mark from the
    // last stage is carried into this one.
    FocusInit();
    HintInit();
}

void MatchManager::MissionPopupSetting(Stage& stage) {
    // A PVP match has no goal popup to close, so a timer of one second starts it instead.
    if (PlayingPVPManager() || stage.missionType == MissionType::PVP) {
        Invoke("PVP_ForceStart", 1.0f, [this] { PVP_ForceStart(); });
        return;
    }
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    pm->popup_index = 6;
    pm->Popup_Push();
    if (MissionPop* pop = pm->GetPopup<MissionPop>(6)) {
        pop->MissioninfoSetting(stage); // its close runs the tutorial check
    } else {
        // Without the goal popup the stage starts as its close would.
        engine::LogWarning("MissionPop is missing; the stage starts without it");
        Invoke("TutorialCheck", 0.0f, [this] { TutorialCheck(); });
    }
}

void MatchManager::StageSetting(const Stage& stage) {
    // The flag at position i stands for colour number i + 1, so flags on, off, on give colours 1
    // and 3. The order of this list matters later, because CrazyLevelSetting may move a colour to
    // its end.
    m_AppearColor.clear();
    for (size_t i = 0; i < stage.appearColor.size(); ++i)
        if (stage.appearColor[i]) m_AppearColor.push_back(static_cast<ColorType>(i + 1));
}

void MatchManager::CrazyLevelSetting() {
    // Eases a stage by its run of failures. Up to 2 change nothing and 3 gives three moves. From 4
    // to 6 there are also three moves and one colour goes to the end of the list with a
    // probability value; at 7 that colour is removed. From 8 on there are five moves and two
    // colours may be treated: the first is removed, and the second is moved to the end up to 10
    // failures and removed from 11.
    m_CrazyColorProb = 0;
    if (m_StageIndex > 10000) return;
    GameManager* gm = GameManager::Instance();
    const int fc = gm ? gm->m_GameData.SSD_GetData(m_StageIndex).FailCount : 0;
    if (fc <= 2) return;
    MissionManager* mm = MissionManager::Instance();
    auto addMoves = [mm](int n) {
        if (mm) mm->MoveAddCnt(MissionManager::MoveAddType::None, n);
    };
    if (fc == 3) {
        addMoves(3);
        return;
    }
    addMoves(fc >= 8 ? 5 : 3);
    auto eligible = [this](int c) {
        const ColorType color = static_cast<ColorType>(c);
        // A colour may be changed only if the stage uses it and, in an order mission, only if no
        // goal has the same number; otherwise easing the stage could take away pieces the player
        // has to collect.
        if (std::find(m_AppearColor.begin(), m_AppearColor.end(), color) == m_AppearColor.end()) return false;
        if (!m_CSD || !m_CSD->isOrderNMission) return true;
        for (const MissionInfo& g : m_CSD->missionInfo)
            if (static_cast<int>(g.kind) == c) return false;
        return true;
    };
    // The next eligible colour at or below `from`; 0 when the search stops.
    auto search = [&](int from) {
        // Colours are tried from the highest number down. The size test keeps at least four
        // colours: with six eligible ones, 6 and then 5 can both go, but with five colours the
        // second search finds only four left and gives 0.
        for (int c = from; c >= 1; --c) {
            if (m_AppearColor.size() < 5) return 0;
            if (eligible(c)) return c;
        }
        return 0;
    };
    auto remove = [this](int c) { std::erase(m_AppearColor, static_cast<ColorType>(c)); };
    // Removing first keeps the colour from standing in the list twice; it only changes its place.
    auto moveLast = [this, &remove](int c) {
        remove(c);
        m_AppearColor.push_back(static_cast<ColorType>(c));
    };
    if (fc <= 7) {
        const int c = search(6);
        if (!c) return;
        // The probability value falls as failures rise: 15 - 2 * fc gives 7, 5 and 3 for 4, 5 and
        // 6 failures. At 7 the colour is gone, so no value is needed and it stays 0.
        if (fc == 7) remove(c);
        else m_CrazyColorProb = 15 - 2 * fc, moveLast(c);
        return;
    }
    const int first = search(6);
    if (!first) return;
    remove(first);
    // Starts one below the first colour, which has already left the list, so the two are
    // different.
    const int second = search(first - 1);
    if (!second) return;
    // The same scale begins again for the second colour: 23 - 2 * fc gives 7, 5 and 3 for 8, 9 and
    // 10 failures.
    if (fc >= 11) remove(second);
    else m_CrazyColorProb = 23 - 2 * fc, moveLast(second);
}

void MatchManager::BoardSetting(std::shared_ptr<Stage> stage) {
    // Each cell is initialised for the new stage before PanelSetting puts panels on it.
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x)
            if (Board* b = GetBoard(x, y)) b->Init(x, y, stage);
    Board::AddMgrVarClear();
    Board::SpecialPanelDestory();
}

void MatchManager::PanelSetting(const Stage& stage) {
    Showboards.clear();
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x) {
            Board* b = GetBoard(x, y);
            if (!b) continue;
            for (const PanelData& d : stage.panels[static_cast<size_t>(x + MatchDefine::MaxX * y)].listinfo) {
                const int t = static_cast<int>(d.paneltype);
                // Panels numbered -33 to -30 and conveyor belts are made as special panels, apart
                // from a cell's ordinary ones. Default_Full marks a cell that is part of the
                // visible board, so its position is also noted in Showboards for the border and
                // the clipping.
                if ((t >= -33 && t <= -30) || d.paneltype == PanelType::ConveyerBelt) {
                    b->GenSpecialPanel(d.paneltype, d.defence, d.value, d.addData);
                } else if (d.paneltype == PanelType::Default_Full) {
                    b->DefaultPanel(d.paneltype, d.defence, d.value, d.addData);
                    Showboards.emplace_back(x, y);
                } else {
                    b->GenPanel(d.paneltype, d.defence, d.value, d.addData);
                }
            }
        }
    // Waits until all panels exist, because a belt's Start may lie in an earlier cell than its
    // End.
    ConveyerBeltAddSetting();
    m_ListDropStart.clear();
    for (auto& ref : m_ListBoard)
        if (Board* b = ref.Get(); b && b->isListDrop) m_ListDropStart.emplace_back(b);
    // Cells marked by the stage itself decide where dropping starts; the drop paths are searched
    // only when it marked none.
    if (m_ListDropStart.empty()) GetBoardDropStartSetting();
    ++Board::s_LayoutStamp; // the drop starts are part of the layout
    m_ListDropHead.clear();
    GetGravitySetting();
    if (::Border* border = m_Border.Get()) border->SetBorderMesh(Showboards);
    ClipFieldToBoard();
}

// Pieces that enter from above are drawn only once they are inside the rectangle of the
// cells that exist (with room for the outline's line).
void MatchManager::ClipFieldToBoard() {
    engine::RenderGroup* group = GameField ? GameField->GetComponent<engine::RenderGroup>() : nullptr;
    if (!group) return;
    // Without a visible cell there is no rectangle to measure, and reading the first entry below
    // would go past the end of the list.
    if (Showboards.empty()) {
        group->clipping = false;
        return;
    }
    int minX = Showboards[0].x, maxX = minX, minY = Showboards[0].y, maxY = minY;
    for (const Point& p : Showboards) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float pitch = MatchDefine::BoardWidth;
    constexpr float margin = 0.06f;
    group->clipping = true;
    // Rows run downwards while y runs upwards, hence the minus sign. With all nine columns and
    // rows the centre is (2.88, -2.88) and the size 9 * 0.72 + 0.12, which is 6.6 each way.
    group->clipCenter = {(minX + maxX) * 0.5f * pitch, -(minY + maxY) * 0.5f * pitch};
    group->clipSize = {(maxX - minX + 1) * pitch + 2 * margin, (maxY - minY + 1) * pitch + 2 * margin};
}

void MatchManager::ItemSetting(const Stage& stage, std::function<void()> callback) {
    ObjectPool_ItemInit();
    // The routine gets its own share of the stage from m_CSD instead of the reference, so the
    // stage stays alive as long as the routine does.
    StartRoutine(RegenMatches(m_CSD, std::move(callback)));
}

void MatchManager::ObjectPool_ItemInit() {
    if (ItemManager* im = ItemManager::Instance()) im->Init_ObjectPool_Item();
}

void MatchManager::BoardPosionSetting() {
    if (GameField) GameField->SetActive(true);
    // A cell counts as empty when one of its panels is an EmptyPanel. A cell that does not exist
    // counts as not empty, so a board that failed to build is not shifted.
    auto empty = [this](int x, int y) {
        Board* b = GetBoard(x, y);
        if (!b) return false;
        for (const auto& p : b->m_ListPanel)
            if (p && dynamic_cast<EmptyPanel*>(p.Get())) return true;
        return false;
    };
    auto columnEmpty = [&](int x) {
        for (int y = 0; y < MatchDefine::MaxY; ++y)
            if (!empty(x, y)) return false;
        return true;
    };
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < MatchDefine::MaxX; ++x)
            if (!empty(x, y)) return false;
        return true;
    };
    // Counts the empty lines from one edge inwards up to the first line in use. All nine empty
    // gives 0, so a blank board is not moved by its full width.
    auto scan = [](auto lineEmpty, int from, int step) {
        int n = 0;
        for (int i = from; i >= 0 && i < 9 && lineEmpty(i); i += step) ++n;
        return n == 9 ? 0 : n;
    };
    const int L = scan(columnEmpty, 0, 1);
    const int R = scan(columnEmpty, 8, -1);
    const int T = scan(rowEmpty, 0, 1);
    const int B = scan(rowEmpty, 8, -1);
    m_EmptyXCount = R - L;
    m_EmptyYCount = T - B;
    TopEmptyCnt = T;
    BottomEmptyCnt = B;
    float ymid = 0;
    GameManager* gm = GameManager::Instance();
    UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    // If a camera or one of the two anchor points is missing, ymid stays 0 and the field is placed
    // without regard to the screen layout.
    if (gm && ui && gm->UICamera && gm->MatchCamera && ui->Top_Point && ui->Bottom_Point) {
        const engine::Camera& uiCam = *gm->UICamera;
        const engine::Camera& boardCam = *gm->MatchCamera;
        const float ytop = engine::Camera::Convert(uiCam, boardCam, ui->Top_Point->transform().position()).y;
        const float ybottom = engine::Camera::Convert(uiCam, boardCam, ui->Bottom_Point->transform().position()).y;
        ymid = (ytop + ybottom) * 0.5f;
    }
    // Puts the used cells in the middle. Column 4 of a full board lies at -2.88 + 4 * 0.72 = 0.
    // With columns 0 and 1 empty, m_EmptyXCount is -2, x becomes -3.6, and column 5, the middle of
    // the remaining seven, lies at 0.
    if (GameField)
        GameField->transform().SetPosition({-2.88f + m_EmptyXCount * MatchDefine::BoardWidth * 0.5f,
                                            ymid - 0.85f + 2.88f + m_EmptyYCount * MatchDefine::BoardHeight * 0.5f, 0});
}

// ---- drop paths and gravity ------------------------------------------------------------------

void MatchManager::ConveyerBeltAddSetting() {
    // Works in three passes over all belt panels: join every Start to the End with the same
    // WaropIndex, look for belts that are not one chain, then take those belts off the board. The
    // joining has to be complete before the check, which treats a Start without EndBoard as
    // broken.
    auto& belts = Board::m_ListConveyerBeltPanel;
    for (auto& s : belts) {
        ConveyerBeltPanel* start = s.Get();
        if (!start || start->m_ConveyerBeltInfo.Type != ConveyerBeltType::Start) continue;
        for (auto& e : belts)
            if (ConveyerBeltPanel* end = e.Get(); end && end->m_ConveyerBeltInfo.Type == ConveyerBeltType::End &&
                                                  end->m_ConveyerBeltInfo.WaropIndex == start->m_ConveyerBeltInfo.WaropIndex)
                start->EndBoard = end->m_Board;
    }
    // A belt that is not one chain would lose or copy pieces as it turns: a Start without an
    // End, a cell whose previous cell is off the board or no cell of its belt, a cell that two
    // cells take from. Such a belt stands still (its cells are plain cells).
    std::vector<int> broken;
    // Each fault is logged with its cell, but a belt's key is noted once, since one fault is
    // enough to take the whole belt away.
    auto fail = [&broken](const ConveyerBeltPanel& belt, const std::string& why) {
        const int key = belt.m_ConveyerBeltInfo.WaropIndex;
        if (std::find(broken.begin(), broken.end(), key) == broken.end()) broken.push_back(key);
        const Board* b = belt.m_Board.Get();
        engine::LogError("ConveyerBelt " + std::to_string(key) + " at " + (b ? std::to_string(b->X()) + ":" +
                         std::to_string(b->Y()) : std::string("?")) + ": " + why + "; the belt stands still");
    };
    // `taken` holds the panels that already pass their piece to another cell, and `wrapped` the
    // End cells already joined to a Start. Meeting one of them again means that one piece would be
    // handed out twice.
    std::vector<ConveyerBeltPanel*> taken;
    std::vector<Board*> wrapped;
    for (auto& ref : belts) {
        ConveyerBeltPanel* belt = ref.Get();
        if (!belt) continue;
        const ConveyerBeltInfo& info = belt->m_ConveyerBeltInfo;
        if (info.Type == ConveyerBeltType::Start) {
            Board* end = belt->EndBoard.Get();
            if (!end) fail(*belt, "no End of the same belt");
            else if (std::find(wrapped.begin(), wrapped.end(), end) != wrapped.end()) fail(*belt, "a second Start");
            else wrapped.push_back(end);
            continue;
        }
        // A cell other than a Start takes its piece from the cell before it, so that one must be
        // on the board, belong to the same belt and not be an End, whose piece goes back to the
        // Start.
        Board* prev = belt->PreviousBoard();
        ConveyerBeltPanel* from = prev ? prev->GetConveyerBeltPanel() : nullptr;
        if (!prev) fail(*belt, "the previous cell is off the board");
        else if (!from || from->m_ConveyerBeltInfo.WaropIndex != info.WaropIndex ||
                 from->m_ConveyerBeltInfo.Type == ConveyerBeltType::End)
            fail(*belt, "the previous cell is no cell of this belt");
        else if (std::find(taken.begin(), taken.end(), from) != taken.end())
            fail(*belt, "two cells take from one cell");
        else
            taken.push_back(from);
    }
    if (broken.empty()) return;
    // All panels of a broken belt go, even those with no fault of their own. The predicate also
    // does the work of removal: it clears the cell's belt mark and gives the panel back to the
    // pool before its entry leaves the list.
    std::erase_if(belts, [&broken](const engine::Ref<ConveyerBeltPanel>& ref) {
        ConveyerBeltPanel* belt = ref.Get();
        if (!belt) return true;
        const int key = belt->m_ConveyerBeltInfo.WaropIndex;
        if (std::find(broken.begin(), broken.end(), key) == broken.end()) return false;
        if (Board* b = belt->m_Board.Get()) b->m_IsConveyerBeltBoard = false;
        if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&belt->gameObject());
        return true;
    });
}

void MatchManager::GetBoardDropStartSetting() {
    // Several walks can end at the same cell; it is listed once, at the place where it was first
    // found.
    auto add = [this](Board* b) {
        for (auto& r : m_ListDropStart)
            if (r.Get() == b) return;
        m_ListDropStart.emplace_back(b);
    };
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!b || b->IsPanelFixed()) continue;
        // A cell that can be fed from two or more sides is a start itself, because the pieces on
        // one of those sides cannot settle the question alone.
        if (b->PossibleDrop_Dirs.size() >= 2) add(b);
        Board* d = b->Drop();
        // A cell fed by an open cell with a single source lies further down a path that is walked
        // from its top, so no walk begins here. Walks begin where the feeding cell is missing,
        // fixed or has several sources.
        if (d && !d->IsPanelFixed() && d->PossibleDrop_Dirs.size() <= 1) continue;
        for (Board* low : FindListDropBoards(b)) add(low);
    }
    engine::Log("★★★★★★★ LineCount ★★★★★★★ " + std::to_string(m_ListDropStart.size()));
}

std::vector<Board*> MatchManager::FindListDropBoards(Board* board) {
    std::vector<Board*> result;
    std::vector<Board*> path;
    FindListDropBoards(board, result, path);
    return result;
}

// `path` holds the cells of the walk so far: a stage whose drop directions loop would lead
// back onto it, and that side is cut instead of recursing without end.
void MatchManager::FindListDropBoards(Board* board, std::vector<Board*>& result, std::vector<Board*>& path) {
    path.push_back(board);
    // Remembers how much was found before this cell, so that the test at the end can tell whether
    // anything was found below it.
    const size_t start = result.size();
    auto onPath = [&path](Board* b) { return std::find(path.begin(), path.end(), b) != path.end(); };
    auto follow = [&](Board* n) {
        if (onPath(n)) {
            engine::LogWarning("Drop path loops at " + std::to_string(n->X()) + ":" + std::to_string(n->Y()));
            return;
        }
        const size_t before = result.size();
        FindListDropBoards(n, result, path);
        if (result.size() == before) result.push_back(n);
    };
    for (int side = 0; side < 4; ++side) {
        Board* n = board->Side4(side);
        if (board->IsPanelFixed() || !n || n->IsPanelFixed()) continue;
        // A neighbour with several sources is not walked into, as it begins a path of its own.
        // This cell is noted as a lower end if the neighbour can be fed in this cell's drop
        // direction.
        if (n->PossibleDrop_Dirs.size() >= 2) {
            if (IsCheckSameDirection(n->PossibleDrop_Dirs, board->Drop_Dir())) result.push_back(board);
            continue;
        }
        // Only a neighbour that takes its pieces from this cell continues the path.
        if (n->Drop() != board) continue;
        if (n->m_IsWarpOutBoard && n->Drop_Dir() != board->Drop_Dir()) continue;
        // Pieces entering a warp leave at its exit, so the neighbour that lies straight on is not
        // part of this path; the exit is followed after the loop.
        if (board->m_IsWarpInBoard && n->Drop_Dir() == board->Drop_Dir()) continue;
        if (n->m_IsWarpOutBoard && std::find(result.begin(), result.end(), board) == result.end())
            result.push_back(board);
        follow(n);
    }
    if (board->m_IsWarpInBoard) {
        Board* exit = board->m_WarpOutBoard.Get();
        if (exit && !exit->IsPanelFixed()) follow(exit);
    }
    // Nothing was found below, so this cell is the lower end of its path. For three plain cells in
    // a column, the walk from the top one returns just the bottom one.
    if (result.size() == start) result.push_back(board);
    // Leaving the path again lets another branch pass through this cell without being taken for a
    // loop.
    path.pop_back();
}

bool MatchManager::IsCheckSameDirection(const std::vector<DROP_DIR>& list, DROP_DIR dir) {
    return std::find(list.begin(), list.end(), dir) != list.end();
}

void MatchManager::GetGravitySetting() {
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!b) continue;
        // A cell is a head when none of the cells that could feed it is a real one: each is absent
        // or marked m_IsCreatorEmpty. ShowGravity sets the arrows going from these cells.
        bool head = true;
        for (Board* d : b->Drops())
            if (d && !d->m_IsCreatorEmpty) head = false;
        if (head) m_ListDropHead.emplace_back(b);
    }
    engine::Log("★★★★★★★ ListDropHead ★★★★★★★ " + std::to_string(m_ListDropHead.size()));
}

void MatchManager::DropStartSetting() {
    m_ListDropStart.clear();
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!b || b->IsPanelFixed() || b->m_IsWarpInBoard) continue;
        // Holes are looked through: a cell above a hole is a start only if the first cell below
        // the hole is missing, fixed or a warp exit.
        Board* n = b->Bottom();
        while (n && n->IsHole()) n = n->Bottom();
        if (!n || n->IsPanelFixed() || n->m_IsWarpOutBoard) m_ListDropStart.emplace_back(b);
    }
    ++Board::s_LayoutStamp;
}

ConveyerBeltPanel* MatchManager::GetNextCoveyerBelt(ConveyerBeltPanel* belt) {
    Board* cell = belt ? belt->m_Board.Get() : nullptr;
    // The chain ends at the End panel, so null here is the normal way for a walk along the belt to
    // stop. Null also comes back when the outgoing side leads off the board, and that case is
    // logged.
    if (!cell || belt->m_ConveyerBeltInfo.Type == ConveyerBeltType::End) return nullptr;
    Board* next = nullptr;
    switch (belt->m_ConveyerBeltInfo.Dir_Out) {
    case ConveyerBeltDir::Left: next = cell->Left(); break;
    case ConveyerBeltDir::Top: next = cell->Top(); break;
    case ConveyerBeltDir::Right: next = cell->Right(); break;
    case ConveyerBeltDir::Bottom: next = cell->Bottom(); break;
    }
    if (!next) {
        engine::LogError("컨테이너벨트를 따라가는중에 보드가 없네?? ");
        return nullptr;
    }
    return next->GetConveyerBeltPanel();
}

// ---- starting board ----------------------------------------------------------------------------

engine::Routine MatchManager::RegenMatches(std::shared_ptr<Stage> stage, std::function<void()> _EndCallback) {
    if (stage) {
        GenerateNewItems(*stage, false);
        // Each pass re-colours at random; a board that cannot settle (too few colours for
        // the layout) stops after many passes rather than never.
        int passes = 0;
        while (MatchsCheckAndChange(*stage, 3)) {
            if (++passes >= 1000) {
                engine::LogWarning("RegenMatches: the starting board still has matches after 1000 passes");
                break;
            }
        }
        // Runs once the ready-made matches have been dealt with, because it asks the other
        // question: whether the player has a move at all.
        start_Shuffling();
    }
    // The callback is called even when there was no stage to fill, so a caller waiting for it is
    // not left hanging.
    if (_EndCallback) _EndCallback();
    // All the work is done before this wait; the function needs a co_await to be a coroutine that
    // StartRoutine can take.
    co_await engine::NextFrame{};
}

void MatchManager::GenerateNewItems(const Stage& stage, bool falling) {
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x) {
            Board* b = GetBoard(x, y);
            const size_t i = static_cast<size_t>(x + MatchDefine::MaxX * y);
            // Only cells without a piece are filled. The type and colour come from the stage's
            // lists, which use the same index as the cells.
            if (b && b->IsNowItemEmpty()) b->GenItem(stage.items[i], stage.colors[i], 0, false, false, false);
        }
}

bool MatchManager::MatchsCheckAndChange(const Stage& stage, int matches) {
    bool changed = false;
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x) {
            Board* b = GetBoard(x, y);
            if (!b) continue;
            Item* it = b->m_Item.Get();
            // Only pieces the stage left to chance may be re-coloured; a match made of colours the
            // stage fixed stays as it was designed.
            if (it && stage.colors[static_cast<size_t>(x + MatchDefine::MaxX * y)] == ColorType::Rnd && !b->FindMatchesAround(2).empty()) {
                const ColorType before = it->m_Color;
                it->SetColorRandomOther();
                // Counts as a change only if the colour really differs, so a piece with no other
                // colour to take does not keep RegenMatches asking for more passes.
                if (it->m_Color != before) changed = true;
            }
            // A ring takes the colour its supplier brings in: a supplier already of the ring's
            // colour would clear it at the start, so it takes another.
            const RingPanel* ring = b->m_IsRingBoard ? b->GetPanel<RingPanel>() : nullptr;
            if (!ring) continue;
            // With a single possible direction the one feeding cell is asked for; with several,
            // all feeding cells are looked at, since any of them may bring the first piece.
            const std::vector<Board*> suppliers =
                b->PossibleDrop_Dirs.size() == 1 ? std::vector<Board*>{b->Drop()} : b->Drops();
            for (Board* supplier : suppliers) {
                Item* piece = supplier ? supplier->m_Item.Get() : nullptr;
                if (!piece || piece->m_Color != ring->m_Color) continue;
                piece->SetColorRandomOther();
                changed = true;
            }
        }
    return changed;
}

void MatchManager::AnimateField() {
    // The slide-in of the field; nothing in the game plays it.
    if (!GameField) return;
    engine::Transform& t = GameField->transform();
    const float x = -2.88f, y = 36.0f / 11.0f;
    // Starts 15 to the right at x 12.12, runs past its place to -3.08 in 0.7 s and settles back at
    // -2.88 in another 0.1 s.
    t.SetLocalPosition({x + 15, y - 1, -10});
    engine::DOLocalMoveX(t, x - 0.2f, 0.7f).SetEase(engine::Ease::Linear).OnComplete([&t, x] {
        engine::DOLocalMoveX(t, x, 0.1f).SetEase(engine::Ease::Linear);
    });
}

bool MatchManager::CheckDropEnd(int x, int y) const {
    // The answer is for the whole column x, whatever y is: one cell that is missing or has no
    // piece is enough for false.
    for (int row = 0; row < MatchDefine::MaxY; ++row) {
        Board* b = GetBoard(x, row);
        if (!b || !b->m_Item) return false;
    }
    return true;
}

// ---- possible moves, shuffling and hints --------------------------------------------------------

void MatchManager::Walk(Board* from, SQR_DIR dir, ColorType color, std::vector<Board*>& out) const {
    // Collects the unbroken run of `color` that begins next to `from`; `from` itself is not tested
    // or added. A piece that is bursting or still dropping ends the run, since it cannot be
    // counted on to stay in the line.
    for (Board* n = (*from)[dir]; n; n = (*n)[dir]) {
        if (!n->IsNowItemMatch() || n->m_ItemBrusting || n->m_DropAnim || n->m_Item->m_Color != color) break;
        out.push_back(n);
    }
}

int MatchManager::CountWalk(Board* from, SQR_DIR dir, ColorType color) const {
    // Uses a list of its own, so counting does not disturb the shared lists that GetPossibleMatch
    // hands out.
    std::vector<Board*> cells;
    Walk(from, dir, color, cells);
    return static_cast<int>(cells.size());
}

bool MatchManager::IsPossibleMatch(Board* bd, ColorType color, SQR_DIR exception) {
    // Asks whether a piece of `color` would make a line if it stood on `bd`, without moving
    // anything. `exception` is the side the piece comes from: it leaves that cell, so nothing on
    // that side can belong to the line.
    if (!bd || !bd->IsNowItemSwitch()) return false;
    int row = 0, col = 0;
    if (exception != SQR_DIR::LEFT) row += CountWalk(bd, SQR_DIR::LEFT, color);
    if (exception != SQR_DIR::RIGHT) row += CountWalk(bd, SQR_DIR::RIGHT, color);
    if (exception != SQR_DIR::TOP) col += CountWalk(bd, SQR_DIR::TOP, color);
    if (exception != SQR_DIR::BOTTOM) col += CountWalk(bd, SQR_DIR::BOTTOM, color);
    // Two others in one direction are enough, because the moved piece is the third. One in the row
    // and one in the column make no line.
    return row >= 2 || col >= 2;
}

std::vector<Board*>& MatchManager::GetPossibleMatch(Board* bd, ColorType color, SQR_DIR exception) {
    // The result is a reference to li_board_x, which the next call clears, so a caller that wants
    // to keep it has to copy it, as GetHintBoard does.
    li_board_x.clear();
    li_board_y.clear();
    if (!bd || !bd->IsNowItemSwitch()) return li_board_x;
    if (exception != SQR_DIR::LEFT) Walk(bd, SQR_DIR::LEFT, color, li_board_x);
    if (exception != SQR_DIR::RIGHT) Walk(bd, SQR_DIR::RIGHT, color, li_board_x);
    if (exception != SQR_DIR::TOP) Walk(bd, SQR_DIR::TOP, color, li_board_y);
    if (exception != SQR_DIR::BOTTOM) Walk(bd, SQR_DIR::BOTTOM, color, li_board_y);
    // A direction with fewer than two pieces adds nothing. With two on the left and one above, the
    // result is the two on the left; with two each, it is all four. Neither `bd` nor the moved
    // piece is listed.
    if (li_board_x.size() < 2) li_board_x.clear();
    if (li_board_y.size() >= 2) li_board_x.insert(li_board_x.end(), li_board_y.begin(), li_board_y.end());
    return li_board_x;
}

bool MatchManager::IsPossibleCombin(Board* a, Board* b) {
    if (!a || !b || !a->IsNowItemSwitch() || !b->IsNowItemSwitch()) return false;
    // Either piece may be the one that knows the combination, so both are asked.
    return a->m_Item->CheckCombine(b->m_Item->m_ItemType) || b->m_Item->CheckCombine(a->m_Item->m_ItemType);
}

namespace {
struct SideMove {
    SQR_DIR dir;
    SQR_DIR back;
};
constexpr SideMove kTBLR[] = {{SQR_DIR::TOP, SQR_DIR::BOTTOM},
                              {SQR_DIR::BOTTOM, SQR_DIR::TOP},
                              {SQR_DIR::LEFT, SQR_DIR::RIGHT},
                              {SQR_DIR::RIGHT, SQR_DIR::LEFT}};
} // namespace

std::vector<Board*> MatchManager::GetCanSwitching(Board* bd) {
    std::vector<Board*> out;
    if (!bd || !bd->IsNowItemSwitch()) return out;
    if (bd->IsNowItemMatch()) {
        for (const SideMove& m : kTBLR) {
            Board* n = (*bd)[m.dir];
            if (IsPossibleMatch(n, bd->m_Item->m_Color, m.back)) out.push_back(n);
        }
    }
    // Combinations are looked for only if no neighbour gives a match, so the result holds moves of
    // one kind and not a mixture.
    if (out.empty())
        for (const SideMove& m : kTBLR) {
            Board* n = (*bd)[m.dir];
            if (IsPossibleCombin(bd, n)) out.push_back(n);
        }
    return out;
}

// The same question as GetCanSwitching over every cell, asked of the whole board at once:
// one pass reads each cell, then each colour's moves are a few mask shifts. A pair of
// neighbours of which one is not a plain piece is still asked of the pieces themselves.
bool MatchManager::ShufflingCheck() {
    // True means that the board is stuck and has to be shuffled; false means that at least one
    // move exists. An empty board is therefore stuck as well.
    constexpr int kColours = static_cast<int>(ColorType::Rnd) + 1;
    BoardMask swappable, special;
    std::array<BoardMask, kColours> movers{}; // swappable pieces that match, by colour
    std::array<BoardMask, kColours> lines{};  // pieces a line may run through, by colour
    const int cells = std::min(BoardMask::kCells, static_cast<int>(m_ListBoard.size()));
    for (int i = 0; i < cells; ++i) {
        const Board* b = m_ListBoard[static_cast<size_t>(i)].Get();
        if (!b) continue;
        const bool match = b->IsNowItemMatch();
        const bool swap = b->IsNowItemSwitch();
        // The piece is read only after this test: the code relies on a cell that can match or swap
        // having one.
        if (!match && !swap) continue;
        const Item* it = b->m_Item.Get();
        const int c = static_cast<int>(it->m_Color);
        const bool coloured = c >= 0 && c < kColours;
        if (swap) {
            swappable.Set(i);
            if (it->m_ItemType != ItemType::Normal) special.Set(i);
            if (match && coloured) movers[static_cast<size_t>(c)].Set(i);
        }
        // The same conditions as in Walk, so the masks and the cell-by-cell search agree on which
        // pieces can form a line.
        if (match && coloured && !b->m_ItemBrusting && !b->m_DropAnim) lines[static_cast<size_t>(c)].Set(i);
    }
    for (int c = 0; c < kColours; ++c) {
        const BoardMask from = movers[static_cast<size_t>(c)];
        if (!from.Any()) continue;
        const BoardMask w = lines[static_cast<size_t>(c)];
        // Each mask marks the cells that have a piece of this colour directly on the named side.
        // Applying the same shift to the result looks one cell further: left & left.HasLeft()
        // marks the cells with two such pieces in a row on their left.
        const BoardMask up = w.HasTop(), down = w.HasBottom(), left = w.HasLeft(), right = w.HasRight();
        // The cell a piece moves into makes a line across the move, or two more along it.
        const BoardMask across = (up & up.HasTop()) | (up & down) | (down & down.HasBottom());
        const BoardMask along = (left & left.HasLeft()) | (left & right) | (right & right.HasRight());
        // Marks the cells where a piece arriving by a move to the right would complete a line: two
        // more beyond it, or a line across the move. Pieces on its left are left out, because that
        // is where the mover comes from.
        const BoardMask intoRight = swappable & ((right & right.HasRight()) | across);
        const BoardMask intoLeft = swappable & ((left & left.HasLeft()) | across);
        const BoardMask intoBottom = swappable & ((down & down.HasBottom()) | along);
        const BoardMask intoTop = swappable & ((up & up.HasTop()) | along);
        // The masks above mark target cells; the last shift leads back to where the mover stands.
        // With the same colour at x 0, 2 and 3 of a row, intoRight holds x 1 and its HasRight
        // holds x 0, where the mover is.
        const BoardMask moves = intoRight.HasRight() | intoLeft.HasLeft() | intoBottom.HasBottom() | intoTop.HasTop();
        if ((from & moves).Any()) return false;
    }
    bool found = false;
    auto pair = [&](int a, int b) {
        // Each pair is visited from its left or upper cell only, so it is asked once, and after
        // the first success no more are asked. Pairs of two plain pieces are left out by the
        // `special` masks.
        if (!found) found = IsPossibleCombin(m_ListBoard[static_cast<size_t>(a)].Get(), m_ListBoard[static_cast<size_t>(b)].Get());
    };
    (swappable & swappable.HasRight() & (special | special.HasRight())).ForEach([&](int i) { pair(i, i + 1); });
    (swappable & swappable.HasBottom() & (special | special.HasBottom())).ForEach([&](int i) { pair(i, i + MatchDefine::MaxX); });
    return !found;
}

void MatchManager::Recolour() {
    // Gives each NormalItem piece another random colour, cell by cell, and tries again while the
    // new one forms a match with its surroundings. Other pieces keep their colour. The result may
    // still have no move, so both callers check with ShufflingCheck afterwards.
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!b || !b->IsItemExist() || !dynamic_cast<NormalItem*>(b->m_Item.Get())) continue;
        Item* it = b->m_Item.Get();
        // With too few colours a piece may never escape every match; give up on it then.
        for (int tries = 0; tries < 100; ++tries) {
            it->SetColorRandomOther();
            if (b->FindMatchesAround(2).empty()) break;
        }
    }
}

engine::Routine MatchManager::Co_Shuffling() {
    tryCount = 0;
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->ShufflingText();
    auto scaleAll = [this](float to) {
        for (auto& ref : m_ListBoard)
            if (Board* b = ref.Get(); b && b->IsItemExist() && dynamic_cast<NormalItem*>(b->m_Item.Get()))
                engine::DOScale(b->m_Item->transform(), to, 0.5f);
    };
    // Shrinks the plain pieces to nothing first, so the player does not see the colours change;
    // the wait below lasts as long as the shrinking.
    scaleAll(0);
    Speaker()->PlayEffect("shuffle", false, 1);
    co_await engine::WaitSeconds(0.5f);
    bool hasMove = false;
    // The tries all run within one frame. `hasMove` is needed as well as the counter, because
    // success on the thousandth try also leaves tryCount at 1000.
    while (tryCount < 1000) {
        Recolour();
        ++tryCount;
        if (!ShufflingCheck()) {
            hasMove = true;
            break;
        }
    }
    // The pieces grow back whether or not a move was found, and the outcome is acted on only when
    // they have full size again.
    scaleAll(1);
    co_await engine::WaitSeconds(0.5f);
    if (hasMove) {
        SetMatchState(MatchState::Playing);
    } else {
        // The cause is set before the Fail step starts, so it is in place when SetMatchState
        // chooses a popup for the failure.
        if (MissionManager::Instance()) MissionManager::Instance()->m_FailType = FailType::ShufflingOver;
        SetStep(StepType::Fail);
    }
}

void MatchManager::start_Shuffling() {
    // Does the work of Co_Shuffling without animation, sound or text, as the stage has not begun
    // yet. A board that already has a move is left exactly as it is, and success does not change
    // the match state.
    if (!ShufflingCheck()) return;
    for (tryCount = 0; tryCount < 1000; ++tryCount) {
        Recolour();
        if (!ShufflingCheck()) return;
    }
    if (MissionManager::Instance()) MissionManager::Instance()->m_FailType = FailType::ShufflingOver;
    SetStep(StepType::Fail);
}

std::vector<Board*>& MatchManager::GetHintBoard() {
    bds.clear();
    // Cells are searched from the last index down, which is from the bottom row upwards. This
    // first search covers the whole board for matches, so a combination is offered only if no
    // match move exists.
    for (int i = 80; i >= 0; --i) {
        Board* b = m_ListBoard.size() > static_cast<size_t>(i) ? m_ListBoard[static_cast<size_t>(i)].Get() : nullptr;
        if (!b || !b->IsNowItemSwitch() || !b->IsNowItemMatch()) continue;
        const SideMove order[] = {{SQR_DIR::TOP, SQR_DIR::BOTTOM},
                                  {SQR_DIR::LEFT, SQR_DIR::RIGHT},
                                  {SQR_DIR::BOTTOM, SQR_DIR::TOP},
                                  {SQR_DIR::RIGHT, SQR_DIR::LEFT}};
        for (const SideMove& m : order) {
            auto& found = GetPossibleMatch((*b)[m.dir], b->m_Item->m_Color, m.back);
            if (found.empty()) continue;
            // `found` refers to a shared list, so it is copied. The piece to move is added last,
            // and HintMove relies on that place to know which one to drag.
            bds = found;
            bds.push_back(b);
            return bds;
        }
    }
    for (int i = 80; i >= 0; --i) {
        Board* b = m_ListBoard.size() > static_cast<size_t>(i) ? m_ListBoard[static_cast<size_t>(i)].Get() : nullptr;
        if (!b || !b->IsNowItemSwitch()) continue;
        for (const SideMove& m : kTBLR) {
            Board* n = (*b)[m.dir];
            if (IsPossibleCombin(b, n)) {
                // For a combination the order is the other way round: the cell to move comes first
                // and its partner second.
                bds = {b, n};
                return bds;
            }
        }
    }
    return bds;
}

void MatchManager::HintOffer() {
    if (m_HintOffer) return;
    // Takes a copy, since the returned list is a member that the next search clears.
    const auto cells = GetHintBoard();
    if (cells.empty()) return;
    for (Board* b : cells)
        if (Item* it = b->m_Item.Get()) {
            // The pulse repeats without end; only HintInit stops it. The pieces are kept in
            // List_HintItem so that it can find them again.
            engine::DOScale(it->transform(), 1.3f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
            List_HintItem.emplace_back(it);
        }
    m_HintOffer = true;
    StartRoutine(Co_StopHint());
}

engine::Routine MatchManager::Co_StopHint() {
    // The hint lasts as long as the board waits for the player: the first step other than Wait
    // ends it, whichever move was made.
    const auto playing = [this] { return m_StepType != StepType::Wait; };
    co_await engine::WaitUntil(playing);
    HintInit();
}

void MatchManager::HintInit() {
    m_HintOffer = false;
    for (auto& ref : List_HintItem)
        if (Item* it = ref.Get()) {
            // The pulse is stopped before the size is set back, as it would otherwise write its
            // own scale over it in the next frame. Pieces that no longer exist are passed over.
            engine::Tweens::Kill(&it->transform());
            it->transform().SetLocalScale({1, 1, 1});
        }
    List_HintItem.clear();
}

void MatchManager::FocusShow() {
    if (!m_CSD || m_CSD->focus.empty()) return;
    m_IsFocus = true;
    for (int index : m_CSD->focus) {
        // The stage names cells by index: 40 is x 4, y 4. An index off the board or a cell without
        // a piece is left out.
        Board* b = GetBoard(index % MatchDefine::MaxX, index / MatchDefine::MaxX);
        if (index < 0 || !b || !b->m_Item) continue;
        Item* it = b->m_Item.Get();
        List_FocusItem.emplace_back(it);
        engine::DOScale(it->transform(), 1.3f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    StartRoutine(Co_StopFocus());
}

engine::Routine MatchManager::Co_StopFocus() {
    if (List_FocusItem.empty()) co_return;
    const auto playing = [this] { return m_StepType != StepType::Wait; };
    co_await engine::WaitUntil(playing);
    FocusInit();
}

void MatchManager::FocusInit() {
    m_IsFocus = false;
    for (auto& ref : List_FocusItem)
        if (Item* it = ref.Get()) {
            engine::Tweens::Kill(&it->transform());
            it->transform().SetLocalScale({1, 1, 1});
        }
    List_FocusItem.clear();
}

void MatchManager::ShowGravity() {
    // The arrows are shown only from stage 31 on. Starting the heads is enough, because each arrow
    // sets off the ones that its cell feeds.
    if (m_StageIndex <= 30) return;
    for (auto& ref : m_ListDropHead)
        if (Board* b = ref.Get())
            if (GravityDisplayer* g = b->m_GravityDisplayer.Get()) g->Play();
}

// ---- score, combos and colours ----------------------------------------------------------------------

void MatchManager::ScoreTextShow(int Score, Board* board, ColorType color) {
    // The points go to the mission and to GameScore even without a UI. The total stops at its
    // limit instead of wrapping to a negative score.
    if (MissionManager* mm = MissionManager::Instance())
        mm->MissionApply(nullptr, MissionType::Score, MissionKind::Score, Score);
    GameScore = engine::SaturatingAdd(GameScore, Score);
    UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    if (!ui) return;
    // Without a cell there is no place for the floating number, so just the total is updated.
    if (board) ui->ScoreText(Score, board->GetBoardPos(), color, false);
    ui->ScoreUpdate(GameScore, false);
}

void MatchManager::ComboPlus(bool sound) {
    // The sounds run from combo1 to combo4, and longer chains stay at combo4. Both the sound and
    // the PVP message use the count from before the increase below.
    if (sound) Speaker()->PlayEffect("combo" + std::to_string(std::min(ComboCnt, 4)), false, 1);
    if (m_MatchState == MatchState::BonusTime) {
        // In the bonus time a combo does not raise the count but brings back one missing colour,
        // so colours removed at the start return one by one.
        AddAppearColor();
    } else if (m_MatchState == MatchState::Playing) {
        if (PlayingPVPManager()) {
            PVP_Manager* pvp = PVP_Manager::Instance();
            pvp->LOG("Normal Combo");
            pvp->SendComboEnd(ComboCnt, false);
        }
        ComboCnt += 1;
    }
}

void MatchManager::ComboText() {
    if (m_MatchState != MatchState::Playing) return;
    // A chain is shown and reported from a count of 4 on. Shorter ones are dropped here without
    // notice, but the count goes back to 1 below in either case.
    if (ComboCnt > 3) {
        if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->ComboText(ComboCnt);
        if (GameManager* gm = GameManager::Instance()) gm->GPGS_AchivenmentCompare(AchievementType::Combo, ComboCnt);
    }
    if (PlayingPVPManager()) {
        PVP_Manager* pvp = PVP_Manager::Instance();
        // In an Occupation match the end of a chain is sent only during the player's own turn; in
        // other kinds of match it is sent at once.
        if (!(pvp->PlayingType == PVPType::Occupation && !pvp->isMyTurn)) {
            pvp->LOG("End Combo");
            pvp->SendComboEnd(ComboCnt, true);
        }
    }
    ComboCnt = 1;
}

void MatchManager::AddAppearColor() {
    if (m_AppearColor.size() > 5) return;
    // Adds the lowest missing colour and stops, so the list grows by one for each call: 1, 2 and 5
    // become 1, 2, 5 and 3.
    for (int c = 1; c <= 6; ++c) {
        const ColorType color = static_cast<ColorType>(c);
        if (std::find(m_AppearColor.begin(), m_AppearColor.end(), color) == m_AppearColor.end()) {
            m_AppearColor.push_back(color);
            return;
        }
    }
}

void MatchManager::TutorialCheck() {
    // Tutorials belong to data set 0 only. Play starts for the other sets too, as this is also the
    // way out of the goal popup.
    if (m_DataSet == 0)
        if (TutorialManager* tm = TutorialManager::Instance()) {
            tm->Tutorial_Stage_Init();
            tm->Tutorial_Start(m_StageIndex, 0, 10);
        }
    SetMatchState(MatchState::Playing);
}

// ---- swap and bursts ---------------------------------------------------------------------------------

void MatchManager::MatchBrust(const std::vector<Board*>& boards) {
    for (Board* b : boards) {
        if (!b || !b->m_isMatchBrust) continue;
        // The mark is taken off before the burst, so a cell that stands in the list twice, or is
        // reached again while bursting, bursts once.
        b->m_isMatchBrust = false;
        // A matched line piece fires a little after the plain pieces of its match.
        const Item* it = b->m_Item.Get();
        const bool line = it && (it->m_ItemType == ItemType::Line_X || it->m_ItemType == ItemType::Line_Y ||
                                 it->m_ItemType == ItemType::Line_C);
        b->Brust(false, line ? 0.1f : 0.0f, false, true, ItemType::None);
    }
}

void MatchManager::Switching(Item* A, Item* B) {
    // Refused calls are counted as well, so a change of m_SwitchCalls shows that a swap was asked
    // for and m_SwitchResult tells how it went.
    m_SwitchCalls += 1;
    if (!A || !B) {
        m_SwitchResult = SwitchResult::Refused;
        return;
    }
    // The touch rule only looks at the step, which stays Wait while a swap animates.
    if (m_Switching) {
        m_SwitchResult = SwitchResult::Refused;
        return;
    }
    StartRoutine(Co_Switching(engine::Ref<Item>(A), engine::Ref<Item>(B)));
}

namespace {
// Clears the running-swap mark however the routine ends, cancelled ones included.
struct SwitchingMark {
    // The flag lies inside the manager. The weak handle tells whether the manager still exists, so
    // a routine that is torn down after it does not write into freed memory.
    engine::Ref<MatchManager> mgr;
    bool* flag;
    ~SwitchingMark() {
        if (mgr) *flag = false;
    }
};
} // namespace

engine::Routine MatchManager::Co_Switching(engine::Ref<Item> A, engine::Ref<Item> B) {
    // Moves two pieces and settles the swap in one of four ways: refused, combined, moved back or
    // stood. The pieces are held by weak handles, because one can disappear during any wait; they
    // are tested again after the waits, before the outcome is applied.
    Board* cellA = A ? A->board() : nullptr;
    Board* cellB = B ? B->board() : nullptr;
    if (!cellA || !cellB || !cellA->IsNowItemSwitch() || !cellB->IsNowItemSwitch()) {
        m_SwitchResult = SwitchResult::Refused;
        co_return;
    }
    m_Switching = true;
    const SwitchingMark mark{engine::Ref<MatchManager>(this), &m_Switching};
    Speaker()->PlayEffect("blockchange", false, 1);
    if (EffectManager* fx = EffectManager::Instance()) {
        fx->SwitchEffect(A->transform().position());
        fx->SwitchEffect(B->transform().position());
    }
    engine::Ref<Board> refA(cellA), refB(cellB);
    // Both resting places are noted before anything moves, since the phases below and the way back
    // are measured from them.
    const engine::Vec3 StartPos_A = cellA->GetBoardPos();
    const engine::Vec3 StartPos_B = cellB->GetBoardPos();
    // Asked before the animation, and the answer is kept: it decides which piece carries out the
    // combination. If both could, A does.
    const bool checkCombine_A = A->CheckCombine(B->m_ItemType);
    const bool combine = checkCombine_A || B->CheckCombine(A->m_ItemType);
    auto lerp = [](engine::Vec3 a, engine::Vec3 b, float f) {
        return engine::Vec3::Lerp(a, b, std::clamp(f, 0.0f, 1.0f));
    };
    // One animation phase: steps once a frame until the covered fraction reaches 1.
    auto phase = [&](float k, engine::Vec3 aFrom, engine::Vec3 aTo, bool moveB, engine::Vec3 bFrom, engine::Vec3 bTo,
                     bool scaleA) -> engine::Routine {
        // The fraction covered is speed times elapsed time, and speed starts at 7 and only grows.
        // A phase is therefore over after at most a seventh of a second, plus the frame in which
        // that is noticed; a larger k shortens it.
        const double startTime = engine::Time::time;
        float speed = 7;
        float distCovered = 0;
        while (distCovered < 1) {
            if (!A || !B) co_return;
            const float e = static_cast<float>(engine::Time::time - startTime);
            speed += k * e;
            distCovered = speed * e;
            A->transform().SetPosition(lerp(aFrom, aTo, distCovered));
            if (moveB) B->transform().SetPosition(lerp(bFrom, bTo, distCovered));
            if (scaleA) {
                // The dragged piece shrinks from 1.5 to its normal size as it travels, with 1.25
                // at half way. The lower limit keeps it at 1 when the last frame overshoots.
                const float s = std::max(1.5f - 0.5f * distCovered, 1.0f);
                A->transform().SetLocalScale({s, s, s});
            }
            co_await engine::EndOfFrame{};
        }
    };
    // What a turn costs: the move is counted and the pieces with a turn counter are told. It is
    // called when a swap stands or combines, but not when it goes back, so a failed try costs
    // nothing.
    auto accounting = [this] {
        if (MissionManager* mm = MissionManager::Instance()) {
            mm->MoveLimitApply();
            mm->MissionInterval();
        }
        if (ItemManager* im = ItemManager::Instance()) {
            im->Donut_IntervalApply();
            im->Spiral_IntervalApply();
            im->TimeBomb_IntervalApply();
            im->Mystery_IntervalApply();
            im->Chameleon_IntervalApply();
            im->Key_IntervalApply();
        }
        if (SwitchingApply) SwitchingApply.Invoke();
        BaseStep::isItemStep = true;
    };
    if (combine) {
        // Only A slides in a combination; B stays where it is and is just shifted in depth, the
        // way depending on which piece carries the combination.
        B->transform().SetPosition(StartPos_B + engine::Vec3(0, 0, checkCombine_A ? 0.1f : -0.1f));
        co_await phase(1, StartPos_A + engine::Vec3(0, 0, -0.3f), StartPos_B, false, {}, {}, true);
        if (!A || !B || !refA || !refB) {
            m_SwitchResult = SwitchResult::Refused;
            co_return;
        }
        if (A->m_ItemType == ItemType::JellyMon) A->transform().SetPosition(StartPos_A);
        // The combination effects read the pair; a press made while this swap animated must
        // not have changed it.
        Item::Swap_A = A.Get();
        Item::Swap_B = B.Get();
        if (checkCombine_A) refA->CombineBrust(B->m_ItemType);
        else refB->CombineBrust(A->m_ItemType);
        A->m_BrustEffect = false;
        A->m_BrustArround = false;
        // The result is set before the turn is accounted for, so listeners of SwitchingApply
        // already see how the swap ended.
        m_SwitchResult = SwitchResult::Combined;
        accounting();
        ComboPlus(false);
        SetStep(StepType::Matching);
        co_return;
    }
    // The cells exchange their pieces before the animation so that FindMatchesAround can judge the
    // board as it would be. The pieces' own m_Board stays unchanged until the swap is known to
    // stand, so going back only means restoring these two lines.
    cellA->m_Item = B.Get();
    cellB->m_Item = A.Get();
    // A match at either cell is enough for the swap to stand. Both counts are taken now and used
    // after the animation.
    const int matchesA = static_cast<int>(cellA->FindMatchesAround(2).size());
    const int matchesB = static_cast<int>(cellB->FindMatchesAround(2).size());
    co_await phase(2, StartPos_A + engine::Vec3(0, 0, -0.3f), StartPos_B, true, StartPos_B + engine::Vec3(0, 0, -0.2f),
                   StartPos_A, true);
    if (!A || !B || !refA || !refB) {
        // A piece went away under the swap: each cell keeps what it had.
        if (refA) refA->m_Item = A.Get();
        if (refB) refB->m_Item = B.Get();
        m_SwitchResult = SwitchResult::Refused;
        co_return;
    }
    if (matchesA <= 0 && matchesB <= 0) {
        Speaker()->PlayEffect("popup", false, 1);
        // The cells get their own pieces back before the return animation, so the board data is
        // right again while the pieces are still travelling. `mark` keeps m_Switching raised until
        // they have arrived, which holds off another swap.
        refA->m_Item = A.Get();
        refB->m_Item = B.Get();
        m_SwitchResult = SwitchResult::Back;
        // The same path backwards with a larger k, so the return is quicker, and without the
        // change of size.
        co_await phase(10, StartPos_B + engine::Vec3(0, 0, -0.3f), StartPos_A, true,
                       StartPos_A + engine::Vec3(0, 0, -0.2f), StartPos_B, false);
        co_return;
    }
    // Now the swap is final and the pieces learn their new cells. Until here the cells and the
    // pieces disagreed about who stands where.
    A->m_Board = refB.Get();
    B->m_Board = refA.Get();
    refA->m_MatchingCheck = true;
    refB->m_MatchingCheck = true;
    m_SwitchResult = SwitchResult::Stood;
    accounting();
    // Control passes to the Matching step last, when the cells, the marks and the turn counters
    // are all up to date.
    SetStep(StepType::Matching);
}
