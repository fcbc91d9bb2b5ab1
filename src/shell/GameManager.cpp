/*
 * Drives the game from its first frame into play and keeps the state that screens share. Start
 * launches Process, a coroutine that loads tables, then the player record, then settings, language
 * and time, giving a frame back between stages, and ends by calling StartGame. SetGameState
 * switches the active screen root, and GameStart hands a stage to MatchManager one frame later.
 * The loading flag links these paths: entering Main raises it, and the world map or the first
 * stage start lowers it. Much of the progress data is held twice, in m_GameData and in Prefs, so a
 * change has to write both.
 */
#include "shell/GameManager.h"

#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/net/UdpSocket.h"
#include "engine/tween/Tweens.h"
#include "engine/render/Camera.h"
#include "services/AdMob_Manager.h"
#include "services/FirebaseManager.h"
#include "services/Native_Brige.h"
#include "services/PluginManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/StopWatch.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "stages/DataManager.h"
#include "ui/ingame/UI_Base.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/UI_Main.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <curl/curl.h>

#include <charconv>
#include <ctime>
#include <exception>
#include <stdexcept>

#include <string>

// Until the first query these hold the epoch and false; GetNetworkTime rewrites both on each call.
GameManager::DateTime GameManager::lastNetworkTime{};
bool GameManager::lastNetworkTimeFromServer = false;

namespace {

using Prefs = SecurityPlayerPrefs;

// Shared by the result-ad timer and the resume-ad timer.
constexpr float kAdPacingSeconds = 120.0f;
constexpr int kTimeReceiveTimeoutMs = 3000;
constexpr uint16_t kSntpPort = 123;
constexpr size_t kSntpPacketSize = 48;
constexpr long kVersionCheckTimeoutSeconds = 10;
// Seconds from 1900-01-01 (the SNTP era) to 1970-01-01.
constexpr int64_t kSntpToUnixSeconds = 2208988800LL;
constexpr int kBoosterKinds = 3;
constexpr int kFirstPlayBoosters = 2;

// The static lives inside the function, so it is built on first use whatever the static
// initialisation order. While the host is empty, GetNetworkTime takes it from the settings.
std::string& TimeServerHost() {
    static std::string host;
    return host;
}
uint16_t& TimeServerPort() {
    static uint16_t port = kSntpPort;
    return port;
}

UI_Main* TitleScreen() { return UI_Main::Instance(); }

// libcurl may call this several times for one page, so each block is appended. The return value
// must equal the bytes offered; any other count makes libcurl abort the transfer with a write
// error.
size_t CollectBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The store version out of the store page: the 90 characters from "Current Version", the
// fifth piece split at '<', its third piece split at '"', without its first character.
std::string StoreVersionOf(const std::string& page) {
    // For example, in 'Current Version</div><span class="a"><div><span class="b">1.0.0</span>' the
    // piece after the fourth '<' is 'span class="b">1.0.0'. Splitting that at '"' gives '>1.0.0'
    // as the third piece, and dropping its first character leaves 1.0.0.
    const size_t at = page.find("Current Version");
    if (at == std::string::npos) throw std::runtime_error("\"Current Version\" not on the page");
    const std::string cut = page.substr(at, 90);
    // Returns piece n, counted from 0, and throws when there are fewer than n separators. For the
    // last piece find gives npos, and substr clamps the huge length to the end of the text.
    auto piece = [](const std::string& text, char sep, size_t n) {
        size_t begin = 0;
        for (size_t i = 0; i < n; ++i) {
            begin = text.find(sep, begin);
            if (begin == std::string::npos) throw std::runtime_error("the version text is cut short");
            ++begin;
        }
        return text.substr(begin, text.find(sep, begin) - begin);
    };
    const std::string version = piece(piece(cut, '<', 4), '"', 2);
    // substr(1) throws its own out_of_range on an empty string, so this check comes first and
    // gives the log a readable reason.
    if (version.empty()) throw std::runtime_error("the version text is empty");
    return version.substr(1);
}

} // namespace

// ---- creation and first frame -------------------------------------------------------------

void GameManager::OnCreate() {
    // The age question counts as answered with no age.
    Prefs::SetBool(_SetAgeKey, true);
    Prefs::SetString(_AgeKey, "");
    engine::Tweens::SetTweensCapacity(3000, 1000);
    engine::Time::targetFrameRate = 60;
    // Developer cheats (debug jumps, the cheat clear): only when the settings ask for them.
    isCheatModeOn = engine::Settings::GetBool("debug/cheat", false);
    // Runs before Start, so the shared flags have their starting values before the loading task or
    // an ad timer touches them.
    Init();
}

// Does nothing unless the scene sets runStartUp, so a stage scene on its own skips the loading
// task.
void GameManager::Start() {
    if (!runStartUp) return;
    SetGameState(GAMESTATE::Main);
    // SetGameState(Main) has just switched the map off; this turns it back on for the loading
    // phase, so the order of the two calls matters.
    if (m_WorldMap) m_WorldMap->SetActive(true);
    FirebaseManager::Instance()->initCloudMessaging();
    // The handle is kept because isStarting reads it to tell whether loading is still under way.
    process_ = StartRoutine(Process([this] { StartGame(); }));
}

void GameManager::Init() {
    m_rewardtrucklevel = 16;
    m_gameresult_add_displaychk = false;
    m_add_displaychk = false;
    playstatechk = false;
    gameresultchk = false;
    m_isTouch = true;
}

// ---- the loading task ---------------------------------------------------------------------

engine::Routine GameManager::Process(std::function<void()> completion) {
    TableDataManager* tables = TableDataManager::Instance();
    auto firstTables = [tables] {
        tables->Load_GateWay();
        tables->Load_GoldBox();
    };
    if (isPlayFromEditor) {
        firstTables();
        TableLoadPlus();
        co_await engine::NextFrame{};
    } else {
        if (UI_Main* title = TitleScreen()) title->ProgressLoading();
        TableLoadPlus();
        co_await engine::NextFrame{};
        firstTables();
        TableLoadPlus();
        co_await engine::NextFrame{};
    }

    tables->Load_Shop();
    tables->Load_DailyReward();
    tables->Load_MissionGold();
    tables->Load_BuyGold();
    tables->Load_Achivement();
    tables->Load_FreeCoinReward();
    tables->Load_FreeBoxReward();
    tables->Load_ADPresent();
    tables->Load_StartReward();
    TableLoadPlus();
    co_await engine::NextFrame{};

    // A world that cannot be loaded becomes an empty WorldData, so start-up goes on rather than
    // stopping here.
    m_WorldData = DataManager::LoadWorld(0).value_or(WorldData{});
    GameDataLoad();
    GameSetting();
    TableLoadPlus();
    co_await engine::NextFrame{};

    // Needs GameDataLoad to have run, because the first-play flag takes part in the choice of
    // language.
    tables->ChooseStartLanguage(m_GameData.GamePlayFirst, Native_Brige::GetLanguage());
    tables->Load_LocalizingTable();
    TableLoadPlus();
    co_await engine::NextFrame{};

    // The time query is synchronous: this frame lasts until the server replies or the receive
    // timeout runs out.
    GetCurrentTime();
    TableLoadPlus();
    co_await engine::NextFrame{};

    StopWatch::Start();
    if (StageItemManager* list = StageItemManager::Instance()) list->Init();
    StopWatch::Stop("8.월드맵 초기화 ::::::::");
    co_await engine::NextFrame{};

    co_await engine::NextFrame{};
    co_await engine::NextFrame{};

    if (completion) completion();
}

void GameManager::TableLoadPlus() {
    if (UI_Main* title = TitleScreen()) title->ProgressState();
}

// Validation must follow the load directly, before GameSetting or a screen uses an index from the
// record.
void GameManager::GameDataLoad() {
    m_GameData.LoadData_PlayerPrefs(false);
    ValidateRecordIndices();
}

// Positions the record keeps into the tables: one out of range (a damaged or foreign record)
// reads as the first row instead of reading past the table. The store keeps what it holds.
void GameManager::ValidateRecordIndices() {
    const TableDataManager* tables = TableDataManager::Instance();
    m_GameData.ValidateIndices(GameData::IndexLimits{
        static_cast<int>(tables->m_StarRewardlist.size()),
        static_cast<int>(tables->m_FreeRewardlist.size()),
    });
}

// Expects the tables and the record to be loaded. It derives the next achievement targets, gives
// the first-play boosters, starts both ad timers and handles the mission day.
void GameManager::GameSetting() {
    AcvNextStage = GPGS_AchievemenetNextValue(AchievementType::Stage, m_GameData.AcvStageIndex);
    AcvNextStar = GPGS_AchievemenetNextValue(AchievementType::Star, m_GameData.AcvStarIndex);
    AcvNextCombo = GPGS_AchievemenetNextValue(AchievementType::Combo, m_GameData.AcvComboIndex);
    AcvNextScore = GPGS_AchievemenetNextValue(AchievementType::Score, m_GameData.AcvScoreIndex);
    AcvNextPvP = GPGS_AchievemenetNextValue(AchievementType::PVP, m_GameData.AcvPvpIndex);

    m_playnextdir = false;

    if (m_GameData.GamePlayFirst) {
        // Clearing first keeps the list at exactly three entries. Each count goes to both the
        // store (MyItem0 to MyItem2) and memory, so the two agree without another load.
        m_GameData.MyItemCnt.clear();
        for (int i = 0; i < kBoosterKinds; ++i) {
            Prefs::SetInt("MyItem" + std::to_string(i), kFirstPlayBoosters);
            m_GameData.MyItemCnt.push_back(kFirstPlayBoosters);
        }
    }

    m_specialPopchk = Prefs::GetBool("SpecialPopchk", false);

    TimeManager* time = TimeManager::Instance();
    if (m_GameData.GamePlayFirst) {
        // Writes the stored key only; Process still reads m_GameData.GamePlayFirst after this
        // method to choose the start language.
        Prefs::SetBool("GamePalyFirst", true);
        time->MissionDaySetting();
    }

    GameResultAddChk();
    ResumeAdsTimechk();
    AdMob_Manager::Init_Banner();

    // When the day check succeeds, the mission level returns to 0 in the store and in memory
    // together.
    if (time->MissionDayChk()) {
        time->SetSaleTimer(1);
        time->MissionDaySetting();
        Prefs::SetInt("nowmissionlevel", 0);
        m_GameData.NowMissionLevel = 0;
    }
}

// Runs as the completion of Process, after its last frame. World 0 is read again here, replacing
// the copy loaded earlier. This method itself changes the state only for editor play, which goes
// straight to the match.
void GameManager::StartGame() {
    m_WorldData = DataManager::LoadWorld(0).value_or(WorldData{});
    if (UI_Main* title = TitleScreen()) title->ProgressLoadingEnd();
    StopWatch::Stop("Game Loding ::::::::::::::::::::::");
    if (isPlayFromEditor) SetGameState(GAMESTATE::ThreeMatch);
}

// ---- screens --------------------------------------------------------------------------------

void GameManager::SetWorldCamera(bool on) {
    if (engine::Camera* cam = WorldCamera.Get()) cam->SetEnabled(on);
}

// Camera, map and cheat display are updated on every call, even when the state stays the same. The
// root switch below runs only on a real change: the old root gets EndUI, the roots are toggled,
// and then the new one gets StartUI while it is already active.
void GameManager::SetGameState(GAMESTATE state) {
    requestedState_ = state;
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->showUICheat(state == GAMESTATE::WorldMap);
    switch (state) {
    case GAMESTATE::Main:
        SetWorldCamera(true);
        if (m_WorldMap) m_WorldMap->SetActive(false);
        // Set even when Main is already current, since this comes before the early return.
        loading = true;
        break;
    case GAMESTATE::WorldMap:
        SetWorldCamera(true);
        if (m_WorldMap) m_WorldMap->SetActive(true);
        if (StageItemManager* list = StageItemManager::Instance()) list->RecheckRows();
        break;
    default:
        SetWorldCamera(false);
        if (m_WorldMap) m_WorldMap->SetActive(false);
        break;
    }

    if (UI_Base* current = m_CrruntUI.Get()) {
        // Leaving here keeps EndUI and StartUI from running again on a screen that is already
        // open.
        if (current->m_GameState == state) return;
        current->EndUI();
    }
    // Exactly the roots carrying the new state are left active. If several carry it, the last one
    // in the list becomes current; empty references are skipped.
    for (const auto& ref : m_UIRootInfo) {
        UI_Base* root = ref.Get();
        if (!root) continue;
        const bool mine = root->m_GameState == state;
        root->gameObject().SetActive(mine);
        if (mine) m_CrruntUI = ref;
    }
    // If no root carries the new state, m_CrruntUI still refers to the previous root, and the
    // state test keeps StartUI from running on that one.
    if (UI_Base* current = m_CrruntUI.Get())
        if (current->m_GameState == state) current->StartUI();

    if (state == GAMESTATE::WorldMap) loading = false;
    // During the first load the title object is switched on again over the match; CO_GameStart
    // hides it and clears the flag one frame later.
    if (state == GAMESTATE::ThreeMatch && loading)
        if (UI_Main* title = TitleScreen()) title->gameObject().SetActive(true);
}

// The current root's own state takes precedence. The requested state answers only while no root is
// current.
GAMESTATE GameManager::GetGameState() const {
    if (const UI_Base* current = m_CrruntUI.Get()) return current->m_GameState;
    return requestedState_;
}

// Can be called before the manager exists: it then logs an error and returns false for whatever
// state is asked.
bool GameManager::EqualCurrentGameState(GAMESTATE state) {
    const GameManager* gm = Instance();
    if (!gm) {
        engine::LogError("GameManager Instance is NOT Created. CANNOT fount GameState");
        return false;
    }
    return gm->GetGameState() == state;
}

void GameManager::GameStart(int stage) { gameStart_ = StartRoutine(CO_GameStart(stage)); }

engine::Routine GameManager::CO_GameStart(int stage) {
    // Pooled objects go back before the frame wait, so the new stage does not start in the same
    // frame as the clean-up.
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore_All();
    co_await engine::NextFrame{};
    if (loading) {
        loading = false;
        if (UI_Main* title = TitleScreen()) title->gameObject().SetActive(false);
    }
    if (MatchManager* match = MatchManager::Instance()) match->StartGame(stage);
}

// ---- ad pacing --------------------------------------------------------------------------------

void GameManager::GameResultAddChk() { StartRoutine(CO_ResultAdTimer()); }

engine::Routine GameManager::CO_ResultAdTimer() {
    co_await engine::WaitSeconds(kAdPacingSeconds);
    m_gameresult_add_displaychk = true;
}

void GameManager::ResumeAdsTimechk() {
    engine::Log(std::string("ResumeAdsTimechk::::::::") + (m_add_displaychk ? "True" : "False"));
    m_add_displaychk = false;
    StartRoutine(CO_ResumeAdTimer());
}

engine::Routine GameManager::CO_ResumeAdTimer() {
    co_await engine::WaitSeconds(kAdPacingSeconds);
    m_add_displaychk = true;
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The phone may end a paused game without a word: keep what it has so far.
        Prefs::Save();
        FirebaseManager::Instance()->endSessionTime();
        PluginManager::ADB_pause();
    } else {
        FirebaseManager::Instance()->startSessionTime();
        PluginManager::ADB_resume();
    }
}

// ---- achievements ---------------------------------------------------------------------------

int GameManager::GPGS_AchievemenetNextValue(AchievementType type, int index) const {
    return TableDataManager::Instance()->AchievementValue(type, index);
}

// Moves one achievement track forward when value reaches its target. A call advances at most one
// step: with targets 10 and 20, a value of 25 first makes 20 the next target, and a second call is
// needed to pass it. Without a login nothing is compared or stored.
void GameManager::GPGS_AchivenmentCompare(AchievementType type, int value) {
    if (!m_GameData.LoginChk) return;
    struct Track {
        int* next;
        int* index;
        const char* key;
    };
    // Binds the cached target, the record index and the store key of one type, so the steps below
    // cannot mix two tracks.
    Track t{};
    switch (type) {
    case AchievementType::Stage: t = {&AcvNextStage, &m_GameData.AcvStageIndex, "AcvStageIndex"}; break;
    case AchievementType::Star: t = {&AcvNextStar, &m_GameData.AcvStarIndex, "AcvStarIndex"}; break;
    case AchievementType::Combo: t = {&AcvNextCombo, &m_GameData.AcvComboIndex, "AcvComboIndex"}; break;
    case AchievementType::Score: t = {&AcvNextScore, &m_GameData.AcvScoreIndex, "AcvScoreIndex"}; break;
    case AchievementType::PVP: t = {&AcvNextPvP, &m_GameData.AcvPvpIndex, "AcvPvpIndex"}; break;
    default: return;
    }
    acv_value = *t.next;
    // A target of -1 means there is nothing to reach. A value equal to the target counts as
    // reached.
    if (acv_value == -1 || value < acv_value) return;
    // The game service's unlock is a stand-in: the next achievement of the type becomes due.
    ++*t.index;
    Prefs::SetInt(t.key, *t.index);
    *t.next = GPGS_AchievemenetNextValue(type, *t.index);
}

void GameManager::GPGS_LeaderBoardUpdate(int type, int value) {
    if (!m_GameData.LoginChk) return;
    // The game service is a stand-in: the report is the log line.
    engine::Log("GPGS_LeaderBoardUpdate " + std::to_string(type) + " " + std::to_string(value));
    // The value replaces the stored best as given; no comparison with the old one takes place
    // here.
    if (type == 0) {
        m_GameData.MyBestScore = value;
        Prefs::SetInt("GPGSmybestscore", value);
    }
}

// ---- network time and hot time ------------------------------------------------------------------

uint32_t GameManager::SwapEndianness(uint64_t x) {
    return static_cast<uint32_t>(((x & 0x000000ff) << 24) + ((x & 0x0000ff00) << 8) + ((x & 0x00ff0000) >> 8) +
                                 ((x & 0xff000000) >> 24));
}

// Splits at the last colon. "host:8123" gives port 8123, while "host:70000" or "host:12x" logs a
// warning and keeps 123; the host part is used in either case.
void GameManager::SetTimeServer(const std::string& hostAndPort) {
    std::string host = hostAndPort;
    uint16_t port = kSntpPort;
    const size_t colon = hostAndPort.rfind(':');
    if (colon != std::string::npos) {
        host = hostAndPort.substr(0, colon);
        const std::string digits = hostAndPort.substr(colon + 1);
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The end check rejects digits followed by other text, which from_chars alone would accept
        // as a number.
        if (ec == std::errc() && end == digits.data() + digits.size() && n > 0 && n <= 65535)
            port = static_cast<uint16_t>(n);
        else
            engine::LogWarning("Time server port '" + digits + "' is no port; using 123");
    }
    TimeServerHost() = host;
    TimeServerPort() = port;
}

GameManager::DateTime GameManager::GetNetworkTime() {
    // The device time is recorded before any network step, so each early return below leaves the
    // result and both static fields in agreement.
    const DateTime device = engine::WallClock::Now();
    lastNetworkTime = device;
    lastNetworkTimeFromServer = false;
    const std::string host =
        TimeServerHost().empty() ? engine::Settings::GetString("time/server", "pool.ntp.org") : TimeServerHost();

    // Leap indicator 0, version 3, mode 3 (client).
    std::vector<uint8_t> ntpData(kSntpPacketSize, 0);
    // The fields share one byte: version 3 shifted left by three bits is 24, plus mode 3 gives 27,
    // or 0x1B.
    ntpData[0] = 0x1B;
    engine::UdpSocket socket;
    if (!socket.Connect(host, TimeServerPort()) || !socket.SetReceiveTimeout(kTimeReceiveTimeoutMs) ||
        !socket.Send(ntpData)) {
        engine::Log("인터넷이 안돼서 시간못가져옴");
        return device;
    }
    auto reply = socket.Receive(kSntpPacketSize);
    socket.Close();
    if (!reply) {
        engine::Log("인터넷이 안돼서 시간못가져옴");
        return device;
    }
    // Clears the request bytes, so that a reply shorter than the packet leaves zeros behind it
    // instead of parts of the question.
    std::fill(ntpData.begin(), ntpData.end(), 0);
    std::copy(reply->begin(), reply->end(), ntpData.begin());

    // Reads four bytes low byte first and then swaps them, which yields the big-endian network
    // value on a machine of either byte order. Bytes 00 00 00 01 give 0x01000000 and, after the
    // swap, 1.
    auto word = [&ntpData](size_t at) {
        uint32_t raw = 0;
        for (size_t i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(ntpData[at + i]) << (8 * i);
        return static_cast<uint64_t>(SwapEndianness(raw));
    };
    // Bytes 40 to 47 hold the server's transmit time: whole seconds, then a fraction in units of
    // 1/2^32 second.
    const uint64_t intPart = word(40);
    const uint64_t fractPart = word(44);
    // A fraction of 0x80000000 gives 500 ms. The 64-bit type is needed, as the seconds times 1000
    // do not fit in 32 bits.
    const uint64_t milliseconds = intPart * 1000 + (fractPart * 1000) / 0x100000000ULL;
    // An all-zero timestamp carries no time, so the device time recorded above stands.
    if (milliseconds == 0) return device;

    // The cast to signed comes before the subtraction, so a time before 1970 turns negative
    // instead of wrapping. 2208988801 seconds gives 1000 ms after the Unix epoch.
    const DateTime t{std::chrono::milliseconds(static_cast<int64_t>(milliseconds) - kSntpToUnixSeconds * 1000)};
    lastNetworkTime = t;
    lastNetworkTimeFromServer = true;
    return t;
}

// Raises dailyrewardchk at most once per window and UTC day. Offline, both flags are simply left
// false. If the server query fails, the device time decides.
void GameManager::GetCurrentTime() {
    m_adsRewardchk = false;
    dailyrewardchk = false;
    if (!Native_Brige::isOnline()) return;
    const DateTime t = GetNetworkTime();
    engine::Log("현재 시간 : " + TimeManager::IsoUtc(t));
    if (t == DateTime{}) return;

    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    // The whole UTC date: a day of the month alone would match the same day a month later.
    const int day = (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
    const int hour = utc.tm_hour;
    GameData& data = m_GameData;
    // A different date reopens all three windows, in memory and in the store. Any difference
    // counts, including a date earlier than the stored one.
    if (day != data.HotTimeDay) {
        data.HotTimeDay = day;
        data.HotTimeHour1 = data.HotTimeHour2 = data.HotTimeHour3 = false;
        Prefs::SetInt("HotTimeDay", day);
        Prefs::SetBool("HotTimeHour1", false);
        Prefs::SetBool("HotTimeHour2", false);
        Prefs::SetBool("HotTimeHour3", false);
    }
    bool* flag = nullptr;
    const char* key = nullptr;
    // The windows are in UTC and include their last hour in full, so 04:59 still belongs to the
    // first and 05:00 to none.
    if (hour >= 2 && hour <= 4) {
        flag = &data.HotTimeHour1;
        key = "HotTimeHour1";
    } else if (hour >= 10 && hour <= 12) {
        flag = &data.HotTimeHour2;
        key = "HotTimeHour2";
    } else if (hour >= 19 && hour <= 21) {
        flag = &data.HotTimeHour3;
        key = "HotTimeHour3";
    } else {
        return;
    }
    // This window has already been used today, so dailyrewardchk stays false.
    if (*flag) return;
    dailyrewardchk = true;
    *flag = true;
    Prefs::SetBool(key, true);
}

// ---- age question -------------------------------------------------------------------------------

void GameManager::CheckToggle(const engine::GameObject& toggle, bool isOn) {
    _CurAge = isOn ? toggle.name() : std::string();
    engine::Log("Checked: " + _CurAge);
}

void GameManager::SetAge() {
    if (_CurAge.empty()) return;
    engine::GameObject* popup = _AgePopupObj.Get();
    // The sliding panel is the popup's second child. With no popup or fewer than two children, the
    // answer is stored at once without the animation.
    engine::Transform* panel = popup && popup->transform().childCount() > 1 ? popup->transform().GetChild(1) : nullptr;
    if (!panel) {
        OnfinishSetAgeAnimation();
        return;
    }
    engine::Tweens::To([panel] { return panel->localPosition(); }, [panel](engine::Vec3 v) { panel->SetLocalPosition(v); },
                       engine::Vec3{0, -1400, 0}, 0.2f)
        .SetTarget(panel)
        .OnComplete([self = engine::Ref<GameManager>(this)] {
            if (GameManager* gm = self.Get()) gm->OnfinishSetAgeAnimation();
        });
}

// The chosen age reaches the store here, not in SetAge, so during the slide it exists only in
// _CurAge.
void GameManager::OnfinishSetAgeAnimation() {
    if (engine::GameObject* popup = _AgePopupObj.Get()) popup->SetActive(false);
    _isSetAge = true;
    Prefs::SetBool(_SetAgeKey, true);
    Prefs::SetString(_AgeKey, _CurAge);
    engine::Log("Age: " + Prefs::GetString(_AgeKey, ""));
}

// Contains no wait, so the callback runs in the routine's first step; co_return is what makes this
// a coroutine.
engine::Routine GameManager::CO_WaitSetAgeInfo(std::function<void()> callback) {
    if (callback) callback();
    co_return;
}

// ---- store version check --------------------------------------------------------------------------

void GameManager::PlayStoreVersionCheck(std::function<void(bool)> callback) {
    StartRoutine(CO_PlayStoreVersionCheck(std::move(callback)));
}

// The callback gets false only when a version was read and differs from AppVersion; offline,
// transfer and parsing failures all give true. There is no co_await, so the request blocks its
// caller for up to kVersionCheckTimeoutSeconds.
engine::Routine GameManager::CO_PlayStoreVersionCheck(std::function<void(bool)> callback) {
    engine::Log("Checking Version....");
    if (!Native_Brige::isOnline()) {
        if (callback) callback(true);
        co_return;
    }
    bool result = true;
    const std::string url = engine::Settings::GetString("versionCheck/storeUrl");
    std::string page;
    CURL* curl = curl_easy_init();
    // Starting from a failure code sends a null curl handle into the error branch below instead of
    // parsing an empty page.
    CURLcode rc = CURLE_FAILED_INIT;
    if (curl) {
        // A header name with nothing after the colon tells libcurl to leave that header out. The
        // list must stay alive until the transfer ends, so it is freed after curl_easy_perform.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kVersionCheckTimeoutSeconds);
        // Keeps libcurl from using signals for its timeouts, which matters in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page);
        rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // By default libcurl reports success for an HTTP error page, so a status such as 404 is
        // turned into an error before the text is parsed.
        if (rc == CURLE_OK && status >= 400) rc = CURLE_HTTP_RETURNED_ERROR;
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        engine::LogError(std::string("Version Check TimeOut: ") + curl_easy_strerror(rc));
    } else if (rc != CURLE_OK) {
        engine::LogError(std::string("Version Check Error: ") + curl_easy_strerror(rc));
    } else {
        // StoreVersionOf throws when the page layout does not match; catching it here keeps result
        // true and lets the callback still run.
        try {
            const std::string storeVersion = StoreVersionOf(page);
            engine::Log(std::string("CurVersion: ") + AppVersion + "  _StoreVersion: " + storeVersion);
            result = storeVersion == AppVersion;
        } catch (const std::exception& e) {
            engine::LogError(e.what());
            engine::LogError("Failed Parsing PlayStore Version Text!, Please Check PlayStore html");
        }
    }
    if (callback) callback(result);
}
