/*
 * Draws one marker of the strip and runs its two effects. Build makes the widgets and calls Init
 * for the blank state; Setup then sets the resting look for a stage, while MarkerAnimationSetting
 * and NewStageClearEffectSetting add the blink and the check mark's entrance on top. The blink and
 * Setup both switch the marker's object, so the later one decides what shows.
 */
#include "ui/meta/worldmap/UI_GoldBoxItem.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <string>

namespace {
void Show(engine::GameObject* go, bool on) {
    // Leaves an object alone when it already has the wanted state, so repeated calls do not switch
    // it again.
    if (go && go->activeSelf() != on) go->SetActive(on);
}
} // namespace

UI_GoldBoxItem* UI_GoldBoxItem::Build(engine::GameObject& item) {
    WorldMapSprites::Register();
    auto* self = item.AddComponent<UI_GoldBoxItem>();
    engine::Transform& root = item.transform();
    self->m_Root = engine::Ref<engine::GameObject>(&item);
    self->Marker = engine::Ref<engine::UISprite>(PlainWidgets::MakeSprite(root, "Marker", WorldMapSprites::GoldBoxClosed, {0, 0}, {44, 38}, 20));
    self->StageLabel = engine::Ref<engine::Label>(PlainWidgets::MakeLabel(root, "StageLabel", "", {0, -34}, 20));
    self->CheckMark = engine::Ref<engine::GameObject>(
        &PlainWidgets::MakeSprite(root, "CheckMark", PopupSprites::StarOn, {0, 0}, {30, 30}, 21)->gameObject());
    self->Init();
    return self;
}

engine::Transform* UI_GoldBoxItem::Root() const {
    engine::GameObject* go = m_Root.Get();
    return go ? &go->transform() : nullptr;
}

void UI_GoldBoxItem::StopTweens() {
    for (CheckMarkTween* t : {&CheckMarkTweenScale, &CheckMarkTweenPosition}) {
        t->playing.Kill();
        t->enabled = false;
    }
}

void UI_GoldBoxItem::Init() {
    if (engine::Label* l = StageLabel.Get()) l->SetText("");
    // isLastMarker is still false when Build calls this, so a fresh marker starts hidden; set the
    // flag first and call Init or Setup again to show it.
    if (engine::UISprite* m = Marker.Get()) Show(&m->gameObject(), isLastMarker);
    Show(CheckMark.Get(), false);
    StopTweens();
}

void UI_GoldBoxItem::Setup(int stageIndex, bool isCleared) {
    // Index 4 is drawn as "5".
    if (engine::Label* l = StageLabel.Get()) l->SetText(std::to_string(stageIndex + 1));
    if (engine::UISprite* m = Marker.Get()) Show(&m->gameObject(), isCleared || isLastMarker);
    Show(CheckMark.Get(), isCleared);
}

void UI_GoldBoxItem::MarkerAnimationSetting(bool on) {
    // The running blink is stopped first even when switching on, since two routines would flip the
    // marker against each other. Stopping leaves it as the last flip left it, so call Setup
    // afterwards for the resting state.
    StopRoutine(toggle_);
    if (on) toggle_ = StartRoutine(ToggleMarker());
}

engine::Routine UI_GoldBoxItem::ToggleMarker() {
    // Each pass flips once, so at a delay of 0.5 s a full blink lasts one second.
    for (;;) {
        if (engine::UISprite* m = Marker.Get()) m->gameObject().SetActive(!m->gameObject().activeSelf());
        co_await engine::WaitSeconds(ToggleDelay);
    }
}

void UI_GoldBoxItem::NewStageClearEffectSetting() {
    engine::GameObject* mark = CheckMark.Get();
    if (!mark) return;
    StopTweens();
    engine::Transform& t = mark->transform();
    // The mark takes its start values, scale 0 and 30 units up, before it is shown; otherwise it
    // could appear at full size for a moment.
    t.SetLocalScale(CheckMarkTweenScale.from);
    t.SetLocalPosition(CheckMarkTweenPosition.from);
    CheckMarkTweenScale.playing = engine::DOScale(t, CheckMarkTweenScale.to, CheckMarkTweenScale.duration);
    CheckMarkTweenPosition.playing = engine::DOLocalMove(t, CheckMarkTweenPosition.to, CheckMarkTweenPosition.duration);
    CheckMarkTweenScale.enabled = CheckMarkTweenPosition.enabled = true;
    Show(mark, true);
}
