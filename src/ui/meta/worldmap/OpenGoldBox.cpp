#include "ui/meta/worldmap/OpenGoldBox.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

namespace {
constexpr int kDepth = 20;
} // namespace

OpenGoldBox* OpenGoldBox::Make(engine::Transform& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    return Fill(*go, size);
}

OpenGoldBox* OpenGoldBox::Fill(engine::GameObject& box, engine::Vec2 size) {
    WorldMapSprites::Register();
    box.SetActive(false); // it starts when it is first shown
    auto* face = box.AddComponent<engine::UISprite>(WorldMapSprites::GoldBoxOpen);
    face->SetSize(size.x, size.y);
    face->SetDepth(kDepth);
    return box.AddComponent<OpenGoldBox>();
}

void OpenGoldBox::OnEnable() {
    if (started_) return;
    started_ = true;
    SoundManager::Instance()->PlayEffect("buy");
    task_ = StartRoutine(Opening());
}

engine::Routine OpenGoldBox::Opening() {
    GoldBox::Touch(false);
    holdsTouch_ = true;
    co_await engine::WaitSeconds(ShowSeconds);
    holdsTouch_ = false;
    // The map's box hands its gold to the gift before it opens.
    if (StageItemManager* list = StageItemManager::Instance()) list->HandOverMapGoldBox();
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->popup_index = GiftPopup;
    popups->Popup_Push();
    GoldBox::Touch(true);
    // Last: hiding ends this routine.
    gameObject().SetActive(false);
}

// Taken away before its second was up (its row was refilled): touch comes back and the
// box stays waiting for its next opening.
void OpenGoldBox::OnDestroy() {
    if (!holdsTouch_) return;
    holdsTouch_ = false;
    GoldBox::Touch(true);
}
