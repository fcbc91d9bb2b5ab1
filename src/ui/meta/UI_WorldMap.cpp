/*
 * Builds the world map screen in code and refreshes it each time it is entered. OnCreate makes
 * three layers: the clipped stage list, the top bar with its side buttons, and the bottom menu.
 * The builders wire the widgets into the components that run them, such as WorldMapUI,
 * MenuManager, FreeCoinMovie and StarRewardBox, while the stage list's scroll parts go to
 * StageItemManager. StartUI then resets the per-visit flags, prepares popups and timers, opens the
 * popups that are due and refreshes the gold, stars and stage number.
 */
#include "ui/meta/UI_WorldMap.h"

#include "effects/Shake.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "engine/anim/Animator.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/FreeCoinMovie.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/MissionStagesPop.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/ButtonAniManager.h"
#include "ui/meta/worldmap/MenuManager.h"
#include "ui/meta/worldmap/WorldMapLayout.h"
#include "ui/meta/worldmap/WorldMapSprites.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <string>


namespace {
using engine::GameObject;
using engine::UISprite;
constexpr int kStageText = 503;
// The bar and menu panels lie above the map panel, so the stage list scrolls underneath them.
constexpr int kMapPanelDepth = 1;
constexpr int kHudPanelDepth = 2;
// Bar and menu mirror each other, 440 units above and below the centre.
constexpr float kHudY = 440;
constexpr float kMenuY = -440;


// Makes an empty outlined label; the wording is set later by the caller or by the component that
// receives the label.
engine::Label* Text(engine::Transform& parent, const std::string& name, engine::Vec2 at, float size, int depth) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* l = go->AddComponent<engine::Label>("");
    l->fontSize = size;
    l->sortingOrder = depth;
    l->outlineWidth = 2;
    l->outlineColor = engine::Color::FromBytes(60, 20, 80);
    return l;
}

// Builds a pressable round face with a caption on top. The collider has the same size as the face,
// so the press area matches what is drawn.
engine::Button* RoundButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                            engine::Vec2 at, float size, std::function<void()> onClick) {
    // The size is part of the sprite's name: 80 asks for the RoundButton name followed by "_80",
    // with any fraction dropped. A new size therefore needs a sprite registered under that name.
    const std::string sprite = std::string(WorldMapSprites::RoundButton) + "_" + std::to_string(static_cast<int>(size));
    UISprite* face = PlainWidgets::MakeSprite(parent, name, sprite, at, {size, size}, 10);
    GameObject& go = face->gameObject();
    go.AddComponent<engine::BoxCollider2D>()->size = {size, size};
    auto* b = go.AddComponent<engine::Button>();
    b->onClick.Add(std::move(onClick));
    // The caption scales with the button, so a size of 100 gives a font size of 26. Its depth of
    // 12 keeps it above the face at 10.
    Text(go.transform(), "Caption", {0, 0}, size * 0.26f, 12)->SetText(caption);
    return b;
}
} // namespace

// Registration comes first because the builders ask for sprites by name. BuildHud also sets hud,
// which the menu's boss button relies on when pressed.
void UI_WorldMap::OnCreate() {
    m_GameState = GAMESTATE::WorldMap;
    WorldMapSprites::Register();
    BuildMap();
    BuildHud();
    BuildMenu();
}

// Nests the list as window, clipped scroll view and wrapping content. The window object sets the
// position, so the clip area can stay centred on 0, 0.
void UI_WorldMap::BuildMap() {
    engine::Transform& root = transform();
    GameObject* map = GameObject::Create("Map", &root);
    map->AddComponent<engine::UIPanel>()->SetDepth(kMapPanelDepth);
    GameObject* window = GameObject::Create("ListWindow", &map->transform());
    window->transform().SetLocalPosition({0, WorldMapLayout::WindowCentreY, 0});
    GameObject* view = GameObject::Create("ScrollView", &window->transform());
    auto* panel = view->AddComponent<engine::UIPanel>();
    panel->SetDepth(kMapPanelDepth);
    // Rows outside this rectangle are cut off, which keeps the list within its window while it
    // scrolls.
    panel->SetClipping({0, 0}, {WorldMapLayout::RowWidth, WorldMapLayout::WindowHeight});
    auto* scroll = view->AddComponent<engine::UIScrollView>();
    GameObject* list = GameObject::Create("StageList", &view->transform());
    auto* wrap = list->AddComponent<engine::UIWrapContent>();
    wrap->itemSize = WorldMapLayout::ItemSize;
    // This is the one place where the list parts are handed over, so StageItemManager must exist
    // before this screen is created. The list itself gets no rows here.
    if (StageItemManager* items = StageItemManager::Instance()) {
        items->m_Scroll = engine::Ref<engine::UIScrollView>(scroll);
        items->m_ContentRoot = engine::Ref<engine::UIWrapContent>(wrap);
    }
}

// Creates WorldMapUI first, since the buttons below call into it and most of the widgets are
// stored in its fields.
void UI_WorldMap::BuildHud() {
    GameObject* bar = GameObject::Create("Hud", &transform());
    bar->AddComponent<engine::UIPanel>()->SetDepth(kHudPanelDepth);
    bar->transform().SetLocalPosition({0, kHudY, 0});
    auto* hudUi = bar->AddComponent<WorldMapUI>();
    hud = engine::Ref<WorldMapUI>(hudUi);
    PlainWidgets::MakeSprite(bar->transform(), "HudBar", WorldMapSprites::HudBar, {0, 0}, {530, 74}, 0);
    PlainWidgets::MakeSprite(bar->transform(), "GoldIcon", WorldMapSprites::GoldIcon, {-230, 0}, {40, 40}, 2);
    engine::Label* gold = Text(bar->transform(), "MyGold", {-160, 0}, 26, 3);
    PlainWidgets::MakeSprite(bar->transform(), "StarIcon", WorldMapSprites::StarIcon, {-60, 0}, {40, 40}, 2);
    engine::Label* stars = Text(bar->transform(), "MyStar", {0, 0}, 26, 3);
    engine::Label* stage = Text(bar->transform(), "CurStage", {160, 0}, 30, 3);
    hudUi->MyGold = engine::Ref<engine::Label>(gold);
    // The lambda holds a plain pointer to hudUi, which sits on the bar that is this button's
    // parent. Moving the button elsewhere would mean checking that the component still outlives
    // it.
    engine::GameObject* plus = PopupWidgets::AddButton(bar->transform(), "goldplus", PopupSprites::Plus, "", {-106, 0}, {34, 34}, 12,
                                                       [hudUi] { hudUi->goldplusclick(); });
    hudUi->goldplus = engine::Ref<ButtonAniManager>(ButtonAniManager::Attach(*plus, true, false, false));
    hudUi->MyStar = engine::Ref<engine::Label>(stars);
    _CurStage_Label = engine::Ref<engine::Label>(stage);
    // Starts hidden, below the gold icon and at the same x.
    GameObject* reward = &PlainWidgets::MakeSprite(bar->transform(), "GoldReward", WorldMapSprites::GoldIcon, {-230, -80}, {40, 40}, 4)->gameObject();
    reward->SetActive(false);
    reward->AddComponent<Shake>(); // the coin jiggles while the reward comes in
    hudUi->dailyrewardgold = engine::Ref<GameObject>(reward);
    // A press scrolls the list back to the current stage. The button is created hidden and passed
    // to WorldMapUI through MyPosition.
    engine::Button* mine = RoundButton(bar->transform(), "MyPosition", "ME", {220, -100}, WorldMapSprites::RoundButtonSize, [] {
        if (StageItemManager* items = StageItemManager::Instance()) items->ScrollToTotalNowStage(true);
    });
    mine->gameObject().SetActive(false);
    hudUi->MyPosition = engine::Ref<GameObject>(&mine->gameObject());
    BuildFreeCoin(bar->transform());
    // starBox is assigned further down, so the handler captures this and reads the Ref when
    // pressed; capturing the box itself would be too early here.
    engine::Button* star = RoundButton(bar->transform(), "StarReward_Sprite", "", {220, -200}, WorldMapSprites::RoundButtonSize, [this] {
        if (StarRewardBox* box = starBox.Get()) box->OnClickReward(false);
    });
    engine::Button* mission = RoundButton(bar->transform(), "MissionIcon", "MISSION", {220, -300}, WorldMapSprites::RoundButtonSize,
                                          [hudUi] { hudUi->MissionIconClick(); });
    missionIcon = engine::Ref<GameObject>(&mission->gameObject());
    // The mission icon calls for attention until the special notice has been shown.
    hudUi->missionicon = engine::Ref<ButtonAniManager>(ButtonAniManager::Attach(mission->gameObject(), true, false, true));
    PlainWidgets::MakeSprite(star->transform(), "StarBoxIcon", WorldMapSprites::StarIcon, {0, 2}, {48, 48}, 13);
    // The component is attached to the star button's own object, so box and button share one
    // lifetime and one active state.
    auto* box = star->gameObject().AddComponent<StarRewardBox>();
    box->_StartCountLabel = engine::Ref<engine::Label>(Text(star->transform(), "StarCount", {0, -50}, 20, 13));
    starBox = engine::Ref<StarRewardBox>(box);
    // An empty, hidden object that is handed to WorldMapUI as UI_cheat.
    GameObject* cheat = GameObject::Create("UI_cheat", &bar->transform());
    cheat->SetActive(false);
    hudUi->UI_cheat = engine::Ref<GameObject>(cheat);
}

// Builds the free-coin button with its timer label, glow and list button under one holder. The
// holder is switched off before FreeCoinMovie is added, so the component isn't active while its
// fields are still empty.
void UI_WorldMap::BuildFreeCoin(engine::Transform& bar) {
    GameObject* holder = GameObject::Create("FreeCoinMovie", &bar);
    holder->SetActive(false); // enabled once its widgets are in place
    auto* movie = holder->AddComponent<FreeCoinMovie>();
    engine::Button* coin = RoundButton(holder->transform(), "FreeCoin", "FREE", {-220, -100}, WorldMapSprites::RoundButtonSize,
                                       [movie] { movie->freecoinclick(); });
    // The Animator goes on the coin button and not on the holder, and starts with the idle flag
    // set and the stop flag clear.
    auto* ani = coin->gameObject().AddComponent<engine::Animator>();
    ani->AddBool("IDLE_ANI", true);
    ani->AddBool("IDLE_STOP", false);
    movie->freecoin = engine::Ref<GameObject>(&coin->gameObject());
    movie->freecointime = engine::Ref<engine::Label>(Text(holder->transform(), "FreeCoinTime", {-220, -150}, 20, 13));
    GameObject* glow = &PlainWidgets::MakeSprite(coin->transform(), "FreeCoinGlow", PopupSprites::Sparkle, {26, 26}, {28, 28}, 13)->gameObject();
    movie->freecoineffect = engine::Ref<GameObject>(glow);
    RoundButton(holder->transform(), "FreeCoinList", "LIST", {-220, -230}, WorldMapSprites::RoundButtonSize,
                [movie] { movie->freecoinlistclick(); });
    // Stored for StartUI, which refreshes the free-coin state on each visit.
    freeCoin = engine::Ref<FreeCoinMovie>(movie);
    holder->SetActive(true);
}

// Most buttons here go straight to MenuManager, which sits on the menu bar itself.
void UI_WorldMap::BuildMenu() {
    GameObject* bar = GameObject::Create("Menu", &transform());
    bar->AddComponent<engine::UIPanel>()->SetDepth(kHudPanelDepth);
    bar->transform().SetLocalPosition({0, kMenuY, 0});
    auto* menu = bar->AddComponent<MenuManager>();
    PlainWidgets::MakeSprite(bar->transform(), "MenuBar", WorldMapSprites::MenuBar, {0, 0}, {530, 90}, 0);
    RoundButton(bar->transform(), "Menu_Option", "OPTION", {-200, 0}, WorldMapSprites::RoundButtonSize, [menu] { menu->moveToOption(); });
    engine::Button* shop =
        RoundButton(bar->transform(), "Menu_Shop", "SHOP", {-100, 0}, WorldMapSprites::RoundButtonSize, [menu] { menu->moveToShop(); });
    ButtonAniManager::Attach(shop->gameObject(), true, false, false);
    engine::Button* play =
        RoundButton(bar->transform(), "Menu_Play", "PLAY", {20, 6}, WorldMapSprites::PlayButtonSize, [menu] { menu->moveToCurLevelStart(); });
    // The play button appears with a bounce each time the map shows, then idles.
    ButtonAniManager::Attach(play->gameObject(), true, true, false);
    // The boss popup belongs to WorldMapUI on the other bar, so this handler goes through hud,
    // looked up at press time; without it the press does nothing.
    RoundButton(bar->transform(), "Menu_Boss", "BOSS", {140, 0}, WorldMapSprites::RoundButtonSize, [this] {
        if (WorldMapUI* h = hud.Get()) h->OnClickBossPopup();
    });
    engine::Button* center =
        RoundButton(bar->transform(), "Menu_GameCenter", "", {222, 0}, WorldMapSprites::RoundButtonSize, [menu] { menu->moveToGameCenter(); });
    // The game-centre icon is a separate sprite on top of the round face, so that MenuManager can
    // reach it without touching the button.
    menu->gamecenter_btn = engine::Ref<UISprite>(PlainWidgets::MakeSprite(center->transform(), "gamecenter_btn", "", {0, 0}, {40, 40}, 12));
    // More games needs the maker's page; the icon stays hidden.
    menu->more_icon = engine::Ref<GameObject>(GameObject::Create("more_icon", &bar->transform()));
}

// Runs on each entry to the map, so everything here must bear repeating. Popup_Manager and
// TimeManager have to exist by then.
void UI_WorldMap::StartUI() {
    GameManager* gm = GameManager::Instance();
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(false);
    if (gm) {
        // Clears flags left over from the last stage, so that a special mission or ad reward
        // doesn't carry over into the next one.
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
        gm->m_adsRewardchk = false;
    }
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    // Must come before the boss and daily reward popups below, so that they open on a list that
    // has been set up.
    popups->Init();
    TimeManager* time = TimeManager::Instance();
    // The flag limits this to the first visit. It stands before FreeCoinSetting so that the timers
    // are ready when the free-coin state is worked out.
    if (!time->timemanagerInitchk) time->Init();
    if (FreeCoinMovie* coin = freeCoin.Get()) coin->FreeCoinSetting();
    WorldMapUI* h = hud.Get();
    // The boss popup is opened before the daily reward is pushed, so both can be due on the same
    // visit.
    if (h && h->_isAutoOpenBossPop) h->OnClickBossPopup();
    if (gm && gm->dailyrewardchk) {
        // Popup_Push takes no argument; it works from popup_index, which is why the index is set
        // first.
        popups->popup_index = PopupIndex::DailyReward;
        popups->Popup_Push();
    }
    MyDataSetting();
    InitCurStageLabel();
    // The star box is refreshed last, after the star count in the bar.
    if (StarRewardBox* box = starBox.Get()) {
        box->Init(false);
        box->ReSetCallback(false);
    }
}

void UI_WorldMap::EndUI() {}

// The active state is compared first, so SetActive is called only when missionIconShown has
// changed and not on each frame.
void UI_WorldMap::Update() {
    // The mission icon shows while the day's mission timer runs.
    if (GameObject* icon = missionIcon.Get(); icon && icon->activeSelf() != missionIconShown) icon->SetActive(missionIconShown);
}

// Brings gold, stars and music up to date, then lets WorldMapUI start its own work with the fresh
// figures in place.
void UI_WorldMap::MyDataSetting() {
    WorldMapUI* h = hud.Get();
    if (h) {
        h->GoldRefresh();
        h->StarReFresh();
    }
    const StageItemManager* list = StageItemManager::Instance();
    // The intro music is skipped in one case: nextplaychk is set and playExitchk is not. On a
    // plain entry, after leaving a stage, or without a stage list it plays.
    if (!list || !list->nextplaychk || list->playExitchk)
        Singleton<SoundManager>::Instance()->PlayBGM("intro_bgm", true, true, 1.0f);
    if (h) h->WorldmapStart();
}

// Writes the stage number into the localized pattern. Without the label or the stage list, the old
// text stays.
void UI_WorldMap::InitCurStageLabel() {
    engine::Label* label = _CurStage_Label.Get();
    const StageItemManager* list = StageItemManager::Instance();
    if (!label || !list) return;
    std::string text = TableDataManager::Instance()->GetLocalizeText(kStageText);
    const size_t at = text.find("{0}");
    // CurrentStage counts from 0 and the label from 1, with the last stage as the limit. With a
    // MaxStage of 100, a CurrentStage of 4 shows 5, and both 99 and 100 show 100.
    const std::string number = std::to_string(std::min(list->CurrentStage, list->MaxStage - 1) + 1);
    // The 3 is the length of "{0}". A translation without the placeholder is shown as it is,
    // without a number.
    if (at != std::string::npos) text.replace(at, 3, number);
    label->SetText(text);
}
