/*
 * Shows and pays the mission reward of the current map part. Awake builds the empty widgets, Init
 * fills them from the part's MissionGold row and opens the payment again, and RewardClick pays
 * what Init listed. The amounts travel through rewardgold and List_Item, so Init has to run before
 * a click. The paid_ flag ties the two together: each Init allows one payment.
 */
#include "ui/meta/MissionRewardPop.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/MetaSprites.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

namespace {
using Prefs = SecurityPlayerPrefs;
constexpr int kTitle = 144;
constexpr int kButton = 145;
constexpr const char* kBoosterSprites[] = {"item_01", "item_02", "item_03"};

// Without a StageItemManager the reward is read for part 0.
int Part() { return StageItemManager::Instance() ? StageItemManager::Instance()->CurrentPart : 0; }
} // namespace

// The labels and sprites start empty or white because the row is not known yet; Init gives them
// their content at each opening.
void MissionRewardPop::Awake() {
    StandInPop::Awake();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    PopupWidgets::AddSprite(window, "GoldIcon", MetaSprites::For("gold_01"), {-120, 50}, {64, 64}, 3);
    goldtxt = engine::Ref<engine::Label>(PopupWidgets::AddLabel(window, "goldtxt", "", {-120, -10}, 26, 4));
    // The slots sit 110 apart, at x 20 and 130, to the right of the gold icon at -120.
    for (int i = 0; i < kSlots; ++i)
        List_ItemSprite.emplace_back(PopupWidgets::AddSprite(window, "Item_" + std::to_string(i), PopupSprites::White,
                                                             {20.0f + 110.0f * static_cast<float>(i), 50}, {72, 72}, 3));
    PopupWidgets::AddButton(window, "RewardClick", PopupSprites::ButtonGreen, " ", {0, -120}, {180, 60}, 5,
                            [this] { RewardClick(); });
}

// The position in row.item is also the CashItem number, so the index is kept when empty kinds are
// skipped. Counts {0, 2, 1} give kinds 1 and 2 with counts 2 and 1. Both lists are cleared first,
// otherwise a second opening would append to the first one's rewards.
void MissionRewardPop::ListBoosters(const MissionGold& row, std::vector<CashItem>& kinds, std::vector<int>& counts) {
    kinds.clear();
    counts.clear();
    for (int k = 0; k < 3; ++k) {
        if (row.item[k] <= 0) continue;
        kinds.push_back(static_cast<CashItem>(k));
        counts.push_back(row.item[k]);
    }
}

void MissionRewardPop::Init() {
    // The popup can be opened again for a later reward, so the payment lock is released here.
    paid_ = false;
    const GameManager* gm = GameManager::Instance();
    Prefs::SetInt("nowmissionlevel", gm ? gm->m_GameData.NowMissionLevel : 0);
    titleText = PopupTexts::GetLocalizeText(kTitle);
    StandInPop::Init();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    if (engine::Transform* get = window.Find("RewardClick"))
        if (auto* l = get->gameObject().GetComponentInChildren<engine::Label>()) l->SetText(PopupTexts::GetLocalizeText(kButton));
    const MissionGold& row = TableDataManager::Instance()->MissionGoldAt(Part());
    rewardgold = row.rewardgold;
    if (engine::Label* l = goldtxt.Get()) l->SetText(std::to_string(rewardgold));
    ListBoosters(row, List_Item, List_ItemCnt);
    for (size_t i = 0; i < List_Item.size(); ++i) {
        if (List_Item.size() != kSlots)
            engine::LogError("보상 아이템을 UI에 맞춰서 무조껀 2가지만 주기로 했는데 테이블에 문제가 있다!");
        // There are only kSlots sprites, so a third booster must not index List_ItemSprite.
        // RewardClick stops at the same limit and does not pay it either.
        if (i >= kSlots) continue;
        if (engine::UISprite* s = List_ItemSprite[i].Get())
            s->SetSprite(MetaSprites::For(kBoosterSprites[static_cast<int>(List_Item[i])]));
    }
}

void MissionRewardPop::RewardClick() {
    MoveToBottom();
    if (paid_) return; // a second tap or the back key while the popup slides away
    // Set before anything is paid, so a repeated call during the slide returns above.
    paid_ = true;
    TimeManager::Instance()->m_missionremaintime = 0;
    Prefs::SetInt("nowmissionlevel", 0);
    // One branch pays the gold: the world map HUD when there is one, otherwise the record and its
    // stored copy are raised here.
    if (WorldMapUI* hud = WorldMapUI::Instance()) {
        hud->GoldSetting(rewardgold);
    } else if (GameManager* gm = GameManager::Instance()) {
        gm->m_GameData.MyGold += rewardgold;
        Prefs::SetInt("MyGold", gm->m_GameData.MyGold);
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto& stock = gm->m_GameData.MyItemCnt;
    for (size_t i = 0; i < List_Item.size() && i < kSlots; ++i) {
        const int kind = static_cast<int>(List_Item[i]);
        // The stock may be shorter than the booster's number: for kind 2 and a single entry it
        // grows to three, the new ones starting at 0.
        if (static_cast<int>(stock.size()) <= kind) stock.resize(kind + 1, 0);
        stock[kind] += 1;
        Prefs::SetInt("MyItem" + std::to_string(kind), stock[kind]);
    }
}
