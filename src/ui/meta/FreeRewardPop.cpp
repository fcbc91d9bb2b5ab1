/*
 * Lists the free-coin schedule in a popup and moves one marker beside the current row. Awake makes
 * the marker and the button, while Init lets BuildRows add rows and then has each FreeRewarditem
 * fill itself by its index. The rows stay in m_Grid between openings, so a later Init refills them
 * instead of building them again. FreeRewardnowindex decides both the marker's place here and the
 * highlight inside the row.
 */
#include "ui/meta/FreeRewardPop.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/FreeRewarditem.h"

namespace {
constexpr float kRowHeight = 64;
constexpr float kTopRowY = 220;
} // namespace

void FreeRewardPop::Awake() {
    StandInPop::Awake();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    m_Current = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(window, "m_Current", PopupSprites::Badge, {-190, kTopRowY}, {28, 28}, 6)->gameObject());
    PopupWidgets::AddButton(window, "OkClick", PopupSprites::ButtonGreen, "OK", {0, -280}, {160, 56}, 5,
                            [this] { OkClick(); });
}

void FreeRewardPop::BuildRows() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    const int rows = static_cast<int>(TableDataManager::Instance()->m_FreeRewardlist.size());
    // Starts at the rows already built, so reopening with an unchanged table creates nothing and a
    // longer table adds just the missing ones.
    for (int i = static_cast<int>(m_Grid.size()); i < rows; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row_" + std::to_string(i), &window);
        // Rows run downwards: row 0 sits at y 220, row 2 at 220 - 2 * 64 = 92.
        row->transform().SetLocalPosition({0, kTopRowY - kRowHeight * static_cast<float>(i), 0});
        auto* item = row->AddComponent<FreeRewarditem>();
        engine::Transform& t = row->transform();
        // The item's four Refs have to be filled here before Init(i) runs; it silently skips a
        // widget that is not set.
        item->nowreward = engine::Ref<engine::GameObject>(
            &PopupWidgets::AddSprite(t, "nowreward", PopupSprites::White, {0, 0}, {380, 58}, 1)->gameObject());
        item->listindex = engine::Ref<engine::Label>(PopupWidgets::AddLabel(t, "listindex", "", {-150, 0}, 24, 3));
        item->rewarditem =
            engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(t, "rewarditem", PopupSprites::White, {0, 0}, {48, 48}, 3));
        item->rewarditemcount = engine::Ref<engine::Label>(PopupWidgets::AddLabel(t, "rewarditemcount", "", {120, 0}, 24, 3));
        m_Grid.emplace_back(item);
    }
}

void FreeRewardPop::Init() {
    titleText = PopupTexts::GetLocalizeText(kTitleText);
    StandInPop::Init();
    BuildRows();
    const GameManager* gm = GameManager::Instance();
    // Without a game manager the marker goes to row 0.
    const int current = gm ? gm->m_GameData.FreeRewardnowindex : 0;
    for (int i = 0; i < static_cast<int>(m_Grid.size()); ++i) {
        FreeRewarditem* item = m_Grid[i].Get();
        if (!item) continue;
        item->Init(i);
        if (i != current) continue;
        if (engine::GameObject* mark = m_Current.Get()) {
            // Only the height is taken from the row; the marker keeps its own x and so stays in
            // its column. If the current index matches no row, the marker remains where it was.
            const engine::Vec3 at = mark->transform().position();
            mark->transform().SetPosition({at.x, item->transform().position().y, 0});
        }
    }
}
