/*
 * Owns the popups: it builds the entries once, hidden, and afterwards shows and hides them through
 * a stack of indices whose last element is the frontmost popup. A push puts the index on the
 * stack, moves the dimmer just below the popup, waits, then activates and sets it up; a pop hides
 * the top one, moves the dimmer down to the next and runs what follows the closing. The back key
 * and the return from the background come in here too and lead to a popup's own handler, to a push
 * or to an ad. Touch is off while a push waits.
 */
#include "ui/ingame/Popup_Manager.h"

#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/Banner_Pop.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/GameOverPop.h"
#include "ui/ingame/GameResultPop.h"
#include "ui/ingame/ItemBuyPop.h"
#include "ui/ingame/Loading.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PausePop.h"
#include "ui/ingame/PopupAnimator.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/StageClearPop.h"
#include "ui/ingame/TwoButtonPopup.h"
#include "ui/meta/DailyRewardPop.h"
#include "ui/meta/FreeRewardPop.h"
#include "ui/meta/GameQuitPop.h"
#include "ui/meta/GameinfoPop.h"
#include "ui/meta/SuperSale.h"
#include "ui/meta/LanguagePop.h"
#include "ui/meta/OptionPop.h"
#include "ui/meta/ShopPop.h"
#include "ui/meta/SteminaPop.h"
#include "ui/meta/MissionRewardPop.h"
#include "ui/meta/MissionStagesPop.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/UI_StarRewardPopup.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/GateWayPop.h"
#include "ui/meta/worldmap/GoldBoxGift.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <algorithm>
#include <string>

namespace {

// How long a push waits before showing its popup: `parents`, `child`, or the kind the previous
// push left (Kept).
enum class Kind { Parents, Child, Kept };

// One line of the table that drives a popup: the name also becomes its object's name, and the kind
// also decides which closing component BuildEntry gives it by default.
struct Row {
    const char* name;  // the popup class the entry holds
    Kind kind;
    const char* sound; // played after the set-up; null plays nothing
};

// By popup index. Classes of screens built elsewhere stand in as plain popups until they are.
constexpr Row kRows[Popup_Manager::PopupCount] = {
    {"DailyRewardPop", Kind::Parents, "reward"},    // 0
    {"OptionPop", Kind::Parents, "popup"},          // 1
    {"ShopPop", Kind::Parents, "popup"},            // 2
    {"GameResultPop3", Kind::Child, nullptr},       // 3 scene-defined, read as a result popup
    {"GameContinuePop", Kind::Child, "gameover"},   // 4
    {"GameinfoPop", Kind::Child, "popup"},          // 5
    {"MissionPop", Kind::Child, "popup"},           // 6
    {"SteminaPop", Kind::Parents, nullptr},         // 7 the stamina placeholder, never pushed
    {"Rate", Kind::Child, "popup"},                 // 8
    {"Special_Gift", Kind::Parents, "reward"},      // 9
    {"Game_Center", Kind::Parents, "popup"},        // 10
    {"GateWayPop", Kind::Parents, "popup"},         // 11
    {"SuperSale", Kind::Child, "reward"},           // 12
    {"GameQuitPop", Kind::Parents, "popup"},        // 13
    {"GameOverPop", Kind::Child, "popup"},          // 14
    {"ItemBuyPop", Kind::Child, "popup"},           // 15
    {"StageClearPop", Kind::Parents, nullptr},      // 16
    {"PausePop", Kind::Parents, "popup"},           // 17
    {"GameResultPop", Kind::Parents, nullptr},      // 18
    {"Popup19", Kind::Child, "popup"},              // 19
    {"CarPortSuperSale", Kind::Child, "popup"},     // 20
    {"CarPortAlbum", Kind::Parents, "popup"},       // 21
    {"Popup22", Kind::Child, "popup"},              // 22
    {"Popup23", Kind::Child, nullptr},              // 23 no popup of its own
    {"FoodTruckRewardPop", Kind::Child, "reward"},  // 24
    {"CarPortBestTruck", Kind::Kept, "reward"},     // 25
    {"SpecialMissionPop", Kind::Parents, "popup"},  // 26
    {"MissionRewardPop", Kind::Parents, "reward"},  // 27
    {"Popup28", Kind::Kept, "popup"},               // 28
    {"CarPortTruckTutorial", Kind::Kept, "popup"},  // 29
    {"Popup30", Kind::Kept, "popup"},               // 30
    {"Popup31", Kind::Kept, "popup"},               // 31
    {"LanguagePop", Kind::Parents, "popup"},        // 32
    {"NoticePop", Kind::Parents, "popup"},          // 33
    {"FreeRewardPop", Kind::Parents, "popup"},      // 34
    {"Popup35", Kind::Parents, nullptr},            // 35 unused
    {"Popup36", Kind::Parents, nullptr},            // 36 unused
    {"Popup37", Kind::Kept, "popup"},               // 37
    {"SharePop", Kind::Parents, "popup"},           // 38
    {"OneButtonPopup", Kind::Kept, "popup"},        // 39
    {"TwoButtonPopup", Kind::Kept, "popup"},        // 40
    {"Popup41", Kind::Kept, nullptr},               // 41
    {"Popup42", Kind::Kept, nullptr},               // 42
    {"UI_ADPresent", Kind::Kept, "popup"},          // 43
    {"UI_StarRewardPopup", Kind::Kept, nullptr},    // 44 never pushed
    {"UI_MatchResult", Kind::Kept, nullptr},        // 45
    {"UI_BossPop", Kind::Kept, nullptr},            // 46
    {"UI_Matching", Kind::Kept, nullptr},           // 47
};

bool Valid(int index) { return index >= 0 && index < Popup_Manager::PopupCount; }

// Entries whose popup prepares itself when shown: no set-up call.
bool NoSetUp(int index) {
    // displaypop skips its chain of Init calls for these indices; a popup added here has to fill
    // itself in when it is activated.
    switch (index) {
    case 3: case 23: case 41: case 42: case 44: case 45: case 46: case 47: return true;
    default: return false;
    }
}

// The notices and the shop stand over whatever popup opened them; the star reward box
// opens over the shop, which carries one.
int DepthOf(int index) {
    // The depths are even, so the dimmer at one less lies between a popup and the next one down:
    // popup 17 has 54 and its dimmer 53. The general formula ends at 114 for index 47, below the
    // notices from 120 up.
    switch (index) {
    case 2: return 110;
    case 44: return 112;
    case 33: return 120;
    case 39: return 122;
    case 40: return 124;
    case 13: return 126;
    default: return 20 + 2 * index;
    }
}

GameManager* GM() { return GameManager::Instance(); }

void SetTouch(bool on) {
    if (GameManager* gm = GM()) gm->m_isTouch = on;
}

// Without a game manager the state counts as Main, so callers can compare it without a null check.
GAMESTATE CurrentState() { return GM() ? GM()->GetGameState() : GAMESTATE::Main; }

bool AdPlaying() { return AdManager::Instance()->IsAdPlaying; }
bool LoadingShown() { return Loading::Instance() && Loading::Instance()->m_isShow; }

void ResumeAdsTimechk() {
    if (GameManager* gm = GM()) gm->ResumeAdsTimechk();
}

// A resume that follows an ad or the store page (the flag set when it started) only restarts
// the resume gate; true when it did.
bool ResumeAfter(bool& flag) {
    // The flag excuses a single resume: it is cleared here, and the next return from the
    // background is treated normally.
    if (!flag) return false;
    ResumeAdsTimechk();
    flag = false;
    return true;
}

// The resume gate's full-screen ad, when it is open; `blocked` holds it back.
void ResumeGateAd(GameManager& gm, bool blocked) {
    // With the conditions met, the gate is closed and its timing restarted before the ad is asked
    // for, so a second resume right after cannot ask for another.
    if (StageItemManager::Totalnow() < 10 || AdPlaying() || LoadingShown() || !gm.m_add_displaychk || blocked) return;
    gm.m_add_displaychk = false;
    ResumeAdsTimechk();
    AdManager::Instance()->FullAd_Show();
}

void AddGold(int amount) {
    GameManager* gm = GM();
    if (!gm) return;
    // The amount in memory and the stored one are written together; changing one alone would make
    // the gold differ after a restart.
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, amount);
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
}

} // namespace

// A bad index gives empty text rather than reading outside the table.
const char* Popup_Manager::PopupClassName(int index) { return Valid(index) ? kRows[index].name : ""; }

// The depth the panel really has wins; the table's value serves for an entry that is not built or
// is already destroyed.
int Popup_Manager::PopupDepth(int index) const {
    const auto* panel = Valid(index) && popup_list[index] ? popup_list[index]->GetComponent<engine::UIPanel>() : nullptr;
    return panel ? panel->panelDepth() : DepthOf(index);
}

int Popup_Manager::DimmerDepth() const {
    const auto* panel = popup_bg ? popup_bg->GetComponent<engine::UIPanel>() : nullptr;
    return panel ? panel->panelDepth() : kDimmerDepth;
}

// From the bottom of the stack to the frontmost popup.
std::vector<std::string> Popup_Manager::StackNames() const {
    std::vector<std::string> names;
    for (int i : popup_stack) names.emplace_back(PopupClassName(i));
    return names;
}

// Tells whether the front popup has settled and can be used: not while a push is waiting, the
// opening clip is running or a close clip is under way.
bool Popup_Manager::FrontmostAtRest() const {
    if (popup_stack.empty() || !isPopupAlive(popup_stack.back())) return false;
    if (popup_stack.back() == 16) return false; // the clear animation leads on by itself
    if (const auto* result = GetPopup<GameResultPop>(18); popup_stack.back() == 18 && result && !result->resultskipchk)
        return false; // the result is still counting up
    // No null check is needed here: isPopupAlive above has already found the object alive and
    // active.
    const engine::GameObject* go = popup_list[popup_stack.back()].Get();
    const auto* ani = go->GetComponent<engine::Animator>();
    // Open counts as settled once it has played through, and Vib because it loops until its flag
    // is cleared. A popup without an animator has nothing to wait for.
    return !ani || (ani->IsInState("Open") && ani->normalizedTime() >= 1) || ani->IsInState("Vib");
}

void Popup_Manager::OnCreate() {
    gameObject().DontDestroyOnLoad();
    if (!GetComponent<engine::UIRoot>()) gameObject().AddComponent<engine::UIRoot>();
    // The sprites have to be registered before the entries are built, since the dimmer and the
    // popups refer to them by name.
    PopupSprites::Register();
    // An existing list is kept, so the popups are not built twice; Init below still brings them
    // back to the closed state.
    if (popup_list.empty()) BuildEntries();
    if (!Loading::Instance()) engine::GameObject::Create("Loading", &transform())->AddComponent<Loading>();
    Init();
}

void Popup_Manager::BuildEntries() {
    engine::GameObject* bg = engine::GameObject::Create("popup_bg", &transform());
    bg->AddComponent<engine::UIPanel>()->SetDepth(kDimmerDepth);
    auto* shade = bg->AddComponent<engine::UISprite>(PopupSprites::White);
    shade->SetSize(2000, 2000);
    shade->SetColor(engine::Color(0.05f, 0.02f, 0.1f, 0.6f));
    bg->AddComponent<engine::BoxCollider2D>()->size = {2000, 2000}; // nothing behind takes a touch
    popup_bg = engine::Ref<engine::GameObject>(bg);
    popup_list.resize(PopupCount);
    for (int i = 0; i < PopupCount; ++i) popup_list[i] = engine::Ref<engine::GameObject>(BuildEntry(i));
}

engine::GameObject* Popup_Manager::BuildEntry(int index) {
    engine::GameObject* go = engine::GameObject::Create(kRows[index].name, &transform());
    go->AddComponent<engine::UIPanel>()->SetDepth(DepthOf(index));
    // The window is created before the popup's component, so PopupWidgets::Window finds it from
    // the start and the contents end up under the object the clips move.
    engine::GameObject* window = engine::GameObject::Create("Window", &go->transform());
    std::string bottomEvent = "Popup_pop_WorldMap";
    // The closing component follows the kind, with Kept counted as Parent; some cases below
    // override it. Entry 14 waits like a child but closes as a parent, and entry 9 is the other
    // way round.
    enum class Closer { Parent, Child, Banner } closer = kRows[index].kind == Kind::Child ? Closer::Child : Closer::Parent;
    switch (index) {
    case 0: go->AddComponent<DailyRewardPop>(); break;
    case 1: go->AddComponent<OptionPop>(); break;
    case 2: go->AddComponent<ShopPop>(); break;
    case 7: go->AddComponent<SteminaPop>(); break;
    case 4: go->AddComponent<GameContinuePop>(); break;
    case 5: go->AddComponent<GameinfoPop>(); break;
    case 12: go->AddComponent<SuperSale>(); break;
    case 13: go->AddComponent<GameQuitPop>(); break;
    case 6:
        go->AddComponent<MissionPop>();
        closer = Closer::Banner;
        // The mission popup slides down like others but raises an event of its own, so the end of
        // that clip leads somewhere else than the usual one.
        bottomEvent = "Mission_Pop";
        break;
    case 9: go->AddComponent<Special_Gift>(); closer = Closer::Child; break;
    case 11: go->AddComponent<GateWayPop>(); closer = Closer::Child; break;
    case 14: go->AddComponent<GameOverPop>(); closer = Closer::Parent; break;
    case 15: go->AddComponent<ItemBuyPop>(); break;
    case 16: go->AddComponent<StageClearPop>(); break;
    case 17: go->AddComponent<PausePop>(); break;
    case 18: go->AddComponent<GameResultPop>(); break;
    case 26: go->AddComponent<SpecialMissionPop>(); break;
    case 27: go->AddComponent<MissionRewardPop>(); break;
    case 32: go->AddComponent<LanguagePop>(); break;
    case 33: go->AddComponent<NoticePop>(); break;
    case 34: go->AddComponent<FreeRewardPop>(); break;
    case 44: window->AddComponent<UI_StarRewardPopup>(); break; // shown directly, never pushed
    case 39: go->AddComponent<OneButtonPopup>(); closer = Closer::Parent; break;
    case 40: go->AddComponent<TwoButtonPopup>(); closer = Closer::Parent; break;
    default: go->AddComponent<StandInPop>(); break;
    }
    switch (closer) {
    case Closer::Parent: go->AddComponent<Parent_Pop>(); break;
    case Closer::Child: go->AddComponent<Child_Pop>(); break;
    case Closer::Banner: go->AddComponent<Banner_Pop>(); break;
    }
    PopupAnimator::Setup(*go, window->transform(), bottomEvent);
    // Entries stay hidden until a push; they are reused from then on, not created anew.
    go->SetActive(false);
    return go;
}

// Sets depth and visibility together, so the dimmer is not left at the depth of a popup that has
// gone.
void Popup_Manager::SetDimmer(int depth, bool shown) {
    engine::GameObject* bg = popup_bg.Get();
    if (!bg) return;
    if (auto* panel = bg->GetComponent<engine::UIPanel>()) panel->SetDepth(depth);
    bg->SetActive(shown);
}

// Closes everything without running any after-close step. A push still waiting is not stopped
// here, but it finds its index gone from the stack and ends without showing the popup.
void Popup_Manager::Init() {
    for (auto& entry : popup_list)
        if (engine::GameObject* go = entry.Get()) {
            go->SetActive(false);
            if (auto* ani = go->GetComponent<engine::Animator>()) PopupAnimator::Reset(*ani);
        }
    beforeindex = -1;
    popup_stack.clear();
    SetDimmer(kDimmerDepth, false);
}

bool Popup_Manager::InStack(int index) const {
    return std::find(popup_stack.begin(), popup_stack.end(), index) != popup_stack.end();
}

void Popup_Manager::Popup_Push(int index) {
    popup_index = index;
    Popup_Push();
}

void Popup_Manager::Popup_Push() {
    const int i = popup_index;
    // Guards against a double press: with 17 just pushed, another push of 17 does nothing until
    // Popup_Pop or Init sets beforeindex back to -1. Pushing a different popup in between also
    // lifts it.
    if (i == beforeindex) return; // the popup last pushed, pushed again before any pop
    if (!Valid(i)) {
        engine::LogError("Popup_Push: no popup at index " + std::to_string(i));
        return;
    }
    beforeindex = i;
    switch (kRows[i].kind) {
    case Kind::Parents: m_popuptype = PopUpType::parents; break;
    case Kind::Child: m_popuptype = PopUpType::child; break;
    // The earlier value stays: popup 39 waits 0.2 s after a Parents push, but one frame after a
    // Child push.
    case Kind::Kept: break;
    }
    // The index goes in as an argument because popup_index may change while the routine waits.
    StartRoutine(displaypop(i));
}

engine::Routine Popup_Manager::displaypop(int i) {
    // A popup that is open already moves to the top rather than standing twice: two copies
    // would let the upper pop hide the entry while the lower one stays under the dimmer.
    popup_stack.erase(std::remove(popup_stack.begin(), popup_stack.end(), i), popup_stack.end());
    // The index is on the stack before the popup is visible, so for the length of the wait InStack
    // is true while isPopupAlive can still be false.
    popup_stack.push_back(i);
    // Popup 29 is the exception that stands without a dimmer.
    SetDimmer(PopupDepth(i) - 1, i != 29);
    // Switching touch off also holds back the back key, which Update ignores then, so nothing can
    // be pressed between the push and the showing.
    SetTouch(false);
    if (m_popuptype == PopUpType::child) co_await engine::NextFrame{};
    else co_await engine::WaitSeconds(kParentsDelay);
    // Touch comes back before the check below; the other way round, a popup closed during the wait
    // would leave the game without touch.
    SetTouch(true);
    if (!InStack(i)) co_return; // closed before it was shown
    if (engine::GameObject* go = popup_list[i].Get()) go->SetActive(true);
    engine::Log("popup_index::::::::::::::::::::" + std::to_string(i));
    engine::Log("popup_stack::::::::::::::::::::" + std::to_string(popup_stack.size()));
    engine::GameObject* go = popup_list[i].Get();
    if (go && !NoSetUp(i)) {
        // Set-up runs after activation, on the first type in the chain that the entry carries. A
        // popup whose type is not listed, such as the shop, gets no Init call from here.
        if (auto* daily = go->GetComponent<DailyRewardPop>(); daily && i == 0) daily->Init();
        else if (auto* mission = go->GetComponent<MissionPop>()) mission->Init();
        else if (auto* buy = go->GetComponent<ItemBuyPop>()) buy->Init();
        else if (auto* notice = go->GetComponent<NoticePop>()) notice->Init();
        else if (auto* one = go->GetComponent<OneButtonPopup>()) one->Init();
        else if (auto* cont = go->GetComponent<GameContinuePop>()) cont->Init();
        else if (auto* over = go->GetComponent<GameOverPop>()) over->Init();
        else if (auto* clear = go->GetComponent<StageClearPop>()) clear->Init(false, true);
        else if (auto* pause = go->GetComponent<PausePop>()) pause->Init();
        else if (auto* result = go->GetComponent<GameResultPop>()) result->Init();
        else if (auto* gate = go->GetComponent<GateWayPop>()) gate->Init();
        else if (auto* gift = go->GetComponent<Special_Gift>()) gift->Init();
        else if (auto* standIn = go->GetComponent<StandInPop>()) standIn->Init();
        // The result popup ends the stage, so the pooled objects are cleared once it has been set
        // up.
        if (i == 18)
            if (ObjectPool* pool = ObjectPool::Instance()) pool->ObjectPoolClear();
    }
    if (kRows[i].sound && i != 16 && i != 18) SoundManager::Instance()->PlayEffect(kRows[i].sound);
}

// Shows the popup at once: no wait, no Init, no sound, and beforeindex stays as it was, so the
// double-press guard does not cover it.
void Popup_Manager::Popup_Push1() {
    const int i = popup_index;
    if (!Valid(i)) return;
    // Read before the new index goes on the stack, since back() would then be the new popup. The
    // dimmer takes the depth of the popup that was in front, or keeps its own when none was.
    const int depth = popup_stack.empty() ? DimmerDepth() : PopupDepth(popup_stack.back());
    if (engine::GameObject* go = popup_list[i].Get()) go->SetActive(true);
    popup_stack.push_back(i);
    SetDimmer(depth, true);
}

void Popup_Manager::Popup_Pop() {
    // Lets the popup just closed be pushed again.
    beforeindex = -1;
    if (!popup_stack.empty()) {
        const int j = popup_stack.back();
        popup_stack.pop_back();
        if (engine::GameObject* go = popup_list[j].Get()) {
            go->SetActive(false);
            // The close flag that brought the popup here may still be set, and the object is
            // reused, so it is cleared before the next showing.
            if (auto* ani = go->GetComponent<engine::Animator>()) PopupAnimator::Reset(*ani);
        }
        if (!popup_stack.empty()) {
            const int t = popup_stack.back();
            // The dimmer drops to just under the popup now in front: closing the notice (120) over
            // the shop (110) moves it from 119 to 109.
            SetDimmer(PopupDepth(t) - 1, true);
            Rearm(t);
        } else {
            SetDimmer(DimmerDepth(), false);
        }
    } else {
        SetDimmer(DimmerDepth(), false);
        // A pop with nothing open acts as a request to leave and brings up the quit popup, except
        // during a stage or while an ad plays.
        if (CurrentState() != GAMESTATE::ThreeMatch && !AdPlaying()) {
            popup_index = 13;
            Popup_Push();
        }
    }
    AfterClose(popup_index);
}

// A popup that comes back to the front was never hidden, so it is not set up again; the ones
// showing an amount that the upper popup could have changed are refreshed here.
void Popup_Manager::Rearm(int index) {
    switch (index) {
    case 4:
        if (auto* cont = GetPopup<GameContinuePop>(4)) cont->nowGoldSetting();
        break;
    case 1: // options: Init of OptionPop, with the meta screens
        if (auto* pop = GetPopup<StandInPop>(index)) pop->Init();
        break;
    case 11: // the gate shows the gold bought in the shop
        if (auto* gate = GetPopup<GateWayPop>(index)) gate->MyGoldSetting();
        break;
    case 24:
        // The food-truck reward re-shows the result popup's buttons (entry 3), with the car port.
        break;
    default: break;
    }
}

void Popup_Manager::AfterClose(int index) {
    GameManager* gm = GM();
    if (!gm) return;
    switch (index) {
    case 0:
        if (!gm->m_adsRewardchk) MyInfoSetting(); // then the day gate, with the time checks
        // The flag skips the payment for one closing and is cleared so that the next daily reward
        // is paid here again.
        gm->m_adsRewardchk = false;
        break;
    case 1:
        // Coupon gold is paid when the options close; clearing the flag keeps a later closing from
        // paying it again.
        if (gm->m_coupongoldechk) AddGold(gm->m_coupongold);
        gm->m_coupongoldechk = false;
        break;
    case 2: {
        shoppopchk = false;
        // Only on the map: over a stage the list must not move the progress on.
        StageItemManager* list = StageItemManager::Instance();
        if (gm->newstageclear && list && CurrentState() == GAMESTATE::WorldMap) {
            list->StageStarSetting(list->rewardstar);
            list->RefillRows();
        }
        // The shop's star box took the star reward popup's buttons; the map's takes them back.
        if (UI_WorldMap* map = UI_WorldMap::Instance())
            if (StarRewardBox* box = map->starBox.Get()) {
                box->Init(false);
                box->ReSetCallback(false);
            }
        break;
    }
    case 8: gm->m_ratepopchk = false; break;
    case 9:
        // The gift's gold flies in on the map and counts up; touch stays off until it ends.
        if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRewardAnimation();
        break;
    case 33:
        // The flag is set in memory and in the store, so this step happens once and not again
        // after a restart.
        if (StageItemManager::Totalnow() == 29 && !gm->m_specialPopchk) {
            gm->m_specialPopchk = true;
            SecurityPlayerPrefs::SetBool("SpecialPopchk", true);
        }
        break;
    default: break;
    }
}

// Pays out the daily reward held by the popup. It does nothing when the popup at popup_index is
// not the daily reward or has already paid.
void Popup_Manager::MyInfoSetting() {
    DailyRewardPop* daily = GetPopup<DailyRewardPop>(popup_index);
    GameManager* gm = GM();
    if (!daily || !gm || daily->paid) return;
    // Marked before paying, so a second call for the same showing gives nothing.
    daily->paid = true;
    switch (daily->DailyRewardtype) {
    case 0: AddGold(daily->DailyRewardcnt); break;
    case 1: {
        auto& stock = gm->m_GameData.MyItemCnt;
        // An item number outside the stock is dropped before it can index the list.
        if (daily->itemtype < 0 || daily->itemtype >= static_cast<int>(stock.size())) break;
        stock[daily->itemtype] = engine::AddToCounter(stock[daily->itemtype], daily->DailyRewardcnt);
        // Each item has its own key: with itemtype 2 and a count of 3, stock[2] goes through
        // AddToCounter with 3 and is saved as "MyItem2".
        SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(daily->itemtype), stock[daily->itemtype]);
        break;
    }
    case 2: engine::Log("Food truck Free Use:::::::::::::::::"); break;
    default: break;
    }
}

// Alive means both on the stack and visible; popup 44, which is shown without a push, is therefore
// not alive in this sense.
bool Popup_Manager::isPopupAlive(int index) const {
    if (!InStack(index) || !Valid(index)) return false;
    engine::GameObject* go = popup_list[index].Get();
    return go && go->activeInHierarchy();
}

void Popup_Manager::Update() {
    GameManager* gm = GM();
    if (!engine::Input::BackKeyPressed() || !gm || !gm->m_isTouch) return;
    BackKey();
}

// The front popup gets the key first; with none open, the game state decides what it does.
void Popup_Manager::BackKey() {
    GameManager* gm = GM();
    const GAMESTATE state = CurrentState();
    if (!popup_stack.empty()) {
        // The star reward popup over the result swallows the key, so the result beneath it does
        // not react.
        if (isPopupAlive(18) && popup_list[44] && popup_list[44]->activeInHierarchy()) return;
        if (state == GAMESTATE::CarPort && gm && (gm->playstatechk || gm->gameresultchk) && popup_stack.back() == 18)
            return; // the car port's way back to the stage result, with the car port
        engine::GameObject* go = popup_list[popup_stack.back()].Get();
        // Each popup decides for itself what back means. One that is no BackClickPop, or is still
        // waiting to be shown, does not let the key through to the screen behind either.
        if (BackClickPop* pop = go ? go->GetComponent<BackClickPop>() : nullptr) pop->BackButtonClick();
        return;
    }
    switch (state) {
    case GAMESTATE::WorldMap:
        // The star reward popup is not on the stack, so it has to be looked for here; back closes
        // it and gives its buttons back to the map's box.
        if (popup_list[44] && popup_list[44]->activeInHierarchy()) {
            popup_list[44]->SetActive(false);
            if (UI_WorldMap* map = UI_WorldMap::Instance())
                if (StarRewardBox* box = map->starBox.Get()) {
                    box->Init(false);
                    box->ReSetCallback(false);
                }
        } else {
            popup_index = 13;
            Popup_Push();
        }
        break;
    case GAMESTATE::ThreeMatch: {
        MatchManager* match = MatchManager::Instance();
        if (!match) break;
        // Pausing is allowed while the board waits for a move, or after the stage is cleared; in
        // between, the key is ignored. During a tutorial it skips the tutorial instead.
        if (match->m_StepType == StepType::Wait) {
            TutorialManager* tutorial = TutorialManager::Instance();
            if (tutorial && tutorial->isTutorial) {
                tutorial->OnClick_Skip();
            } else {
                popup_index = 17;
                Popup_Push();
            }
        } else if (match->m_MatchState == MatchState::GameClear) {
            popup_index = 17;
            Popup_Push();
        }
        break;
    }
    default: break; // the car port leaves to the map itself; title and versus ignore it
    }
}

void Popup_Manager::OnApplicationPause(bool paused) {
    if (paused) {
        isPause = true;
    } else if (isPause) {
        isPause = false;
        OnResumePauseChk();
    }
}

// Handles the return from the background: over a running stage it opens the pause popup, elsewhere
// it may show the gate's ad.
void Popup_Manager::OnResumePauseChk() {
    GameManager* gm = GM();
    if (!gm) return;
    // The second flag is looked at only if the first was not set; with both set, one is left for
    // the next resume.
    if (ResumeAfter(gm->freemovechk) || ResumeAfter(gm->m_ratechk)) return;
    if (CurrentState() == GAMESTATE::ThreeMatch) {
        MatchManager* match = MatchManager::Instance();
        const bool tutorial = TutorialManager::Instance() && TutorialManager::Instance()->isTutorial;
        // Without a match manager the state reads as PrepareGame, which is not among the
        // exceptions below, so the pause popup still opens.
        const MatchState s = match ? match->m_MatchState : MatchState::PrepareGame;
        // No pause popup over a tutorial, an ad, another popup, or a stage that is already
        // decided.
        if (tutorial || s == MatchState::BonusTime || s == MatchState::GameClear || s == MatchState::GameFail ||
            AdPlaying() || AnyOpen())
            return;
        popup_index = 17;
        Popup_Push();
        gm->OnResumechk = true;
        return;
    }
    ResumeGateAd(*gm, AnyOpen());
}

// The variant for callers that want the ad even with a popup open: nothing blocks it, and the
// store-page flag is not looked at.
void Popup_Manager::ResumeAdsChk() {
    GameManager* gm = GM();
    if (!gm) return;
    if (!ResumeAfter(gm->freemovechk)) ResumeGateAd(*gm, false);
}

// Only asks whether a result ad is due and changes nothing; adddisplaysetting below tests again
// and uses the flag up.
bool Popup_Manager::addisplaychk() const {
    GameManager* gm = GM();
    return gm && StageItemManager::Totalnow() >= 10 && gm->m_gameresult_add_displaychk;
}

void Popup_Manager::adddisplaysetting() {
    GameManager* gm = GM();
    if (!gm || StageItemManager::Totalnow() < 10 || AdPlaying() || LoadingShown() || !gm->m_gameresult_add_displaychk)
        return;
    // Cleared before the ad starts, so a repeated call for the same result shows no second one.
    gm->m_gameresult_add_displaychk = false;
    gm->GameResultAddChk();
    AdManager::Instance()->FullAd_Show();
}
