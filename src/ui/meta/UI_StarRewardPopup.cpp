/*
 * Runs the opening of a star reward box from the closed box to the take and ad buttons. Awake
 * builds the widgets, Init puts them back to the closed state, and SetCallback attaches the
 * caller's handlers. OpenBox stores the prizes and starts CO_Opening, which calls
 * OpenBoxMiddleCallback to reveal them and OpenBoxEndCallback to offer the buttons. SetAdResult
 * then updates the amounts after an ad. The popup grants nothing itself; it shows what it is given
 * and leaves the rest to the handlers.
 */
#include "ui/meta/UI_StarRewardPopup.h"

#include "effects/Rotate.h"
#include "effects/Shake.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/MetaSprites.h"

#include <map>

namespace {
constexpr float kEffectTurnSpeed = 45; // degrees a second

// A count of 3 reads "+3".
std::string PlusText(int count) { return "+" + std::to_string(count); }

// The prize sprites' sizes; another name keeps its size.
const std::map<std::string, engine::Vec2>& PrizeSizes() {
    // Built once, on the first call, and then shared by all popups of this type.
    static const std::map<std::string, engine::Vec2> sizes = {
        {"gold_02", {120, 96}}, {"hammer", {110, 115}}, {"bomb", {120, 118}}, {"thunder", {120, 120}}};
    return sizes;
}

// The label is set before the sprite is tested, so a missing sprite still leaves the count right.
// Switching on the sprite's parent slot makes icon and count appear together.
void SetPrize(engine::UISprite* sprite, engine::Label* label, const std::string& name, int count) {
    if (label) label->SetText(PlusText(count));
    if (!sprite) return;
    sprite->SetSprite(MetaSprites::For(name));
    if (const auto it = PrizeSizes().find(name); it != PrizeSizes().end()) sprite->SetSize(it->second.x, it->second.y);
    if (engine::Transform* slot = sprite->transform().parent()) slot->gameObject().SetActive(true);
}

// A null sprite, or one without a parent, is passed over, so callers can hand in a Ref's Get()
// untested.
void ShowSlot(engine::UISprite* sprite, bool shown) {
    if (engine::Transform* slot = sprite ? sprite->transform().parent() : nullptr) slot->gameObject().SetActive(shown);
}
} // namespace

void UI_StarRewardPopup::Awake() {
    engine::Transform& root = transform();
    PopupWidgets::AddFrame(root, {460, 420}, 0, "STAR BOX");
    _RewardBox = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(root, "_RewardBox", PopupSprites::Badge, {0, 40}, {120, 120}, 3)->gameObject());
    _RewardBox_Opend = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(root, "_RewardBox_Opend", PopupSprites::Sparkle, {0, 40}, {120, 120}, 3)->gameObject());
    // Builds one prize slot and stores its icon and count through the reference parameters. Both
    // hang under the slot object, which is what lets ShowSlot and SetPrize switch them as a pair.
    const auto slot = [&root](const char* name, float x, engine::Ref<engine::UISprite>& sprite, engine::Ref<engine::Label>& count) {
        engine::GameObject* s = engine::GameObject::Create(name, &root);
        s->transform().SetLocalPosition({x, 40, 0});
        sprite = engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(s->transform(), "Item", PopupSprites::White, {0, 0}, {96, 96}, 4));
        count = engine::Ref<engine::Label>(PopupWidgets::AddLabel(s->transform(), "Count", "", {0, -70}, 26, 5));
    };
    slot("Slot_1", -90, _ItemSprite, _ItemCount);
    slot("Slot_2", 90, _ItemSprite_2, _ItemCount_2);
    // Depth 2 puts the burst behind the boxes at depth 3.
    _Effect = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(root, "_Effect", PopupSprites::Sparkle, {0, 40}, {200, 200}, 2)->gameObject());
    // The closed box jiggles as the popup shows it; the burst behind the opened one turns.
    _RewardBox->AddComponent<Shake>();
    _Effect->AddComponent<Rotate>(kEffectTurnSpeed);
    engine::GameObject* buttons = engine::GameObject::Create("_Buttons", &root);
    buttons->transform().SetLocalPosition({0, -140, 0});
    _Buttons = engine::Ref<engine::GameObject>(buttons);
    // The order of these three calls fixes the indices that Button() uses: 0 open, 1 take, 2 ad.
    // They start with empty handlers until SetCallback replaces them, and on the same spot until
    // RePosition spreads them.
    PopupWidgets::AddButton(buttons->transform(), "StarBoxOpen", PopupSprites::ButtonGreen, "OPEN", {0, 0}, {180, 56}, 5, [] {});
    PopupWidgets::AddButton(buttons->transform(), "StarBoxTake", PopupSprites::ButtonBlue, "TAKE", {0, 0}, {180, 56}, 5, [] {});
    PopupWidgets::AddButton(buttons->transform(), "StarBoxAd", PopupSprites::ButtonOrange, "AD x2", {0, 0}, {180, 56}, 5, [] {});
    auto* ani = gameObject().AddComponent<engine::Animator>();
    ani->AddBool("BoxOpend", false);
    _Animator = engine::Ref<engine::Animator>(ani);
}

// Looks the button up by child position and returns null for an index out of range or a missing
// group, so callers test the result and not the index.
engine::GameObject* UI_StarRewardPopup::Button(int i) const {
    engine::GameObject* buttons = _Buttons.Get();
    if (!buttons || i < 0 || i >= static_cast<int>(buttons->transform().childCount())) return nullptr;
    return &buttons->transform().GetChild(i)->gameObject();
}

// Readies the popup for another box and can be called in the middle of an opening. The routine is
// stopped first, as it would otherwise go on to show the prizes and buttons over the closed state.
void UI_StarRewardPopup::Init() {
    StopRoutine(opening_);
    if (engine::Animator* a = _Animator.Get()) {
        a->SetBool("BoxOpend", false);
        a->SetEnabled(false);
    }
    if (engine::GameObject* box = _RewardBox.Get()) box->SetActive(true);
    if (engine::GameObject* box = _RewardBox_Opend.Get()) box->SetActive(false);
    ShowSlot(_ItemSprite.Get(), false);
    ShowSlot(_ItemSprite_2.Get(), false);
    if (engine::Label* l = _ItemCount.Get()) l->SetText(PlusText(1));
    if (engine::Label* l = _ItemCount_2.Get()) l->SetText(PlusText(1));
    // Only the open button (0) starts visible; take and ad wait for the end of the opening.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* b = Button(i)) b->SetActive(i == 0);
    if (engine::GameObject* fx = _Effect.Get()) fx->SetActive(false);
    // Runs after the buttons are switched, because it reads whether the ad button is active. Here
    // it isn't, so take is centred.
    RePosition();
}

// An empty function leaves its button without a handler, so that a press does nothing.
void UI_StarRewardPopup::SetCallback(std::function<void()> open, std::function<void()> take, std::function<void()> ad) {
    // The order must match the button indices, since the loop pairs handler i with Button(i).
    std::function<void()> handlers[] = {std::move(open), std::move(take), std::move(ad)};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = Button(i);
        auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.RemoveAll();
        if (handlers[i]) button->onClick.Add(handlers[i]);
    }
}

// With the ad button active, take goes to x = -130 and ad to 130; otherwise take stands alone at
// 0. Call it after each change to the ad button's visibility.
void UI_StarRewardPopup::RePosition() {
    engine::GameObject* take = Button(1);
    engine::GameObject* ad = Button(2);
    if (!take) return;
    if (ad && ad->activeSelf()) {
        take->transform().SetLocalPosition(_leftPos);
        ad->transform().SetLocalPosition(_rightPos);
    } else {
        take->transform().SetLocalPosition({0, 0, 0});
    }
}

// The prizes are kept in fields because OpenBoxMiddleCallback needs them only later, when the
// routine reaches its halfway point.
void UI_StarRewardPopup::OpenBox(const std::string& sprite, const std::string& sprite2, int count, int count2) {
    SoundManager::Instance()->PlayEffect("slate_find");
    _ItemSpriteName = sprite;
    _ItemSpriteName_2 = sprite2;
    _ItemCnt = count;
    _ItemCnt_2 = count2;
    if (engine::Animator* a = _Animator.Get()) {
        a->SetEnabled(true);
        a->SetBool("BoxOpend", true);
    }
    if (engine::GameObject* b = Button(0)) b->SetActive(false); // one opening per box
    // Ends an opening that is still running, so that two routines never drive the same widgets.
    StopRoutine(opening_);
    opening_ = StartRoutine(CO_Opening());
}

// The box-opening clip: the prizes appear halfway, the buttons at the end.
engine::Routine UI_StarRewardPopup::CO_Opening() {
    // With 0.4 seconds for each half, the boxes swap and the prizes appear at 0.4 and the buttons
    // at 0.8.
    co_await engine::WaitSeconds(kHalfOpenSeconds);
    if (engine::GameObject* box = _RewardBox.Get()) box->SetActive(false);
    if (engine::GameObject* box = _RewardBox_Opend.Get()) box->SetActive(true);
    if (engine::GameObject* fx = _Effect.Get()) fx->SetActive(true);
    OpenBoxMiddleCallback();
    co_await engine::WaitSeconds(kHalfOpenSeconds);
    OpenBoxEndCallback();
}

// Shows whatever OpenBox stored last, so that must have been called first.
void UI_StarRewardPopup::OpenBoxMiddleCallback() {
    SetPrize(_ItemSprite.Get(), _ItemCount.Get(), _ItemSpriteName, _ItemCnt);
    SetPrize(_ItemSprite_2.Get(), _ItemCount_2.Get(), _ItemSpriteName_2, _ItemCnt_2);
    SoundManager::Instance()->PlayEffect("magicbook_color_change");
}

// The Animator is switched off again after its flag is cleared, which matches the state that Init
// sets up.
void UI_StarRewardPopup::OpenBoxEndCallback() {
    if (engine::Animator* a = _Animator.Get()) {
        a->SetBool("BoxOpend", false);
        a->SetEnabled(false);
    }
    if (engine::GameObject* b = Button(0)) b->SetActive(false);
    if (engine::GameObject* b = Button(1)) b->SetActive(true);
    if (engine::GameObject* b = Button(2)) b->SetActive(true);
    RePosition();
}

// Changes the labels only: _ItemCnt and _ItemCnt_2 keep the counts from OpenBox. The ad button
// goes away, which leaves take as the one choice and moves it to the centre.
void UI_StarRewardPopup::SetAdResult(int count, int count2) {
    if (engine::Label* l = _ItemCount.Get()) l->SetText(PlusText(count));
    if (engine::Label* l = _ItemCount_2.Get()) l->SetText(PlusText(count2));
    if (engine::GameObject* b = Button(0)) b->SetActive(false);
    if (engine::GameObject* b = Button(2)) b->SetActive(false);
    if (engine::GameObject* b = Button(1)) b->SetActive(true);
    RePosition();
}
