/*
 * Builds a dimming overlay with two alternative symbols and switches it on and off. OnCreate makes
 * the objects once, Start hides them unless a show was already asked for, and SetShow then sets
 * both the visibility and the m_isShow flag.
 */
#include "ui/ingame/Loading.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"

void Loading::OnCreate() {
    if (root) return;
    PopupSprites::Register();
    engine::GameObject* r = engine::GameObject::Create("LoadingRoot", &transform());
    r->AddComponent<engine::UIPanel>()->SetDepth(900);
    auto* shade = PopupWidgets::AddSprite(r->transform(), "Shade", PopupSprites::White, {0, 0}, {2000, 2000}, 0);
    shade->SetColor(engine::Color(0, 0, 0, 0.5f));
    // The collider is as large as the shade, so it covers the same area for input as the dimming
    // does.
    shade->gameObject().AddComponent<engine::BoxCollider2D>()->size = {2000, 2000};
    loading1 = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(r->transform(), "loading1", PopupSprites::StarOn, {0, 0}, {96, 96}, 1)->gameObject());
    loading2 = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(r->transform(), "loading2", PopupSprites::Sparkle, {0, 0}, {96, 96}, 1)->gameObject());
    loading2->SetActive(false);
    root = engine::Ref<engine::GameObject>(r);
}

// A SetShow(true) that came before Start must survive it, hence the check of m_isShow.
void Loading::Start() {
    if (!m_isShow && root) root->SetActive(false);
}

void Loading::SetShow(bool v, LoadingType type) {
    if (root) root->SetActive(v);
    m_isShow = v;
    if (!v) return;
    if (type == LoadingType::Circle) {
        if (loading1) loading1->SetActive(true);
        if (loading2) loading2->SetActive(false);
    } else if (type == LoadingType::Icon) {
        if (loading1) loading1->SetActive(false);
        if (loading2) loading2->SetActive(true);
    }
}
