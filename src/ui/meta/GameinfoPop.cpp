/*
 * Shows a set of help pages one at a time. Awake builds the pages once, and their order in
 * infopage is the page number; Init goes back to the first page and fills in the texts. NextPage
 * moves nowpage on and ShowPage brings the visible page and the counter in line with it.
 */
#include "ui/meta/GameinfoPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"

namespace {
constexpr int kTitle = 21;
constexpr int kNext = 23;
constexpr int kFirstPageText = 24;
} // namespace

void GameinfoPop::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    for (int i = 0; i < kPages; ++i) {
        engine::GameObject* page = engine::GameObject::Create("Page_" + std::to_string(i), &w);
        PopupWidgets::AddLabel(page->transform(), "Text", "", {0, 40}, 24, 4);
        infopage.emplace_back(page);
    }
    nowpagelabel = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "nowpagelabel", "", {0, -170}, 22, 4));
    engine::GameObject* next =
        PopupWidgets::AddButton(w, "NextPage", PopupSprites::ButtonGreen, " ", {0, -230}, {180, 56}, 5, [this] { NextPage(); });
    nextlabel = engine::Ref<engine::Label>(next->GetComponentInChildren<engine::Label>());
}

void GameinfoPop::ShowPage() {
    for (int i = 0; i < static_cast<int>(infopage.size()); ++i)
        if (engine::GameObject* p = infopage[i].Get()) p->SetActive(i == nowpage);
    // The total is written out here, so it has to be changed together with kPages.
    if (engine::Label* l = nowpagelabel.Get()) l->SetText(std::to_string(nowpage + 1) + "/9");
}

void GameinfoPop::Init() {
    nowpage = 0;
    titleText = PopupTexts::GetLocalizeText(kTitle);
    StandInPop::Init();
    ShowPage();
    if (engine::Label* l = nextlabel.Get()) l->SetText(PopupTexts::GetLocalizeText(kNext));
    // ShowPage has just hidden the pages after the first, so the label search is told with true to
    // include inactive objects. Pages 0 to 8 take texts 24 to 32, which must stay consecutive.
    for (int i = 0; i < static_cast<int>(infopage.size()); ++i)
        if (engine::GameObject* p = infopage[i].Get())
            if (auto* l = p->GetComponentInChildren<engine::Label>(true)) l->SetText(PopupTexts::GetLocalizeText(kFirstPageText + i));
}

void GameinfoPop::NextPage() {
    // On the last page nowpage is 8, and 8 + 1 reaches the nine pages, so the popup closes without
    // the click sound. From page 7 it still moves on to 8.
    if (nowpage + 1 >= static_cast<int>(infopage.size())) {
        MoveToTop();
        return;
    }
    ++nowpage;
    ShowPage();
    SoundManager::Instance()->PlayEffect("button_click");
}
