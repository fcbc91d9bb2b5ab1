/*
 * Builds a stage node in code and fills it through separate setting calls. Build makes the
 * background, number, stars and slots, plus three templates; GateWaySetting and GoldBoxSetting
 * then clone those templates onto the node, and ChangeGoldBox works on the clones GoldBoxSetting
 * remembered. The plain setters in the header only store values, so NeedStar and StageNumber must
 * be set before the call that draws them.
 */
#include "ui/meta/worldmap/StageItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/OpenGoldBox.h"
#include "ui/meta/worldmap/WorldMapSprites.h"
#include "ui/meta/worldmap/gateway.h"

#include <algorithm>

namespace {
using engine::GameObject;

// The middle star hangs 8 units lower than its neighbours, and each slot shares its star's place
// and size, so a star covers its slot exactly.
constexpr engine::Vec2 kStarPlaces[3] = {{-30, -50}, {0, -58}, {30, -50}};
constexpr engine::Vec2 kStarSize{30, 30};
constexpr engine::Vec2 kBoxSize{56, 48};
constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};

void Show(const engine::Ref<engine::UISprite>& s, bool on) {
    if (engine::UISprite* sprite = s.Get()) sprite->gameObject().SetActive(on);
}

void Place(GameObject& go, engine::Vec3 at) { go.transform().SetLocalPosition(at); }
} // namespace

StageItem* StageItem::Build(GameObject& node) {
    WorldMapSprites::Register();
    engine::Transform& root = node.transform();
    auto* self = node.AddComponent<StageItem>();
    self->BG = engine::Ref<engine::UISprite>(PlainWidgets::MakeSprite(root, "BG", WorldMapSprites::StageOpen, {0, 0}, {100, 100}, 10));
    self->stageNumberLabel = engine::Ref<engine::Label>(PlainWidgets::MakeLabel(root, "stageNumberLabel", "", {0, 4}, 34));
    for (size_t i = 0; i < 3; ++i) {
        self->starbg[i] = engine::Ref<engine::UISprite>(
            PlainWidgets::MakeSprite(root, "starbg", WorldMapSprites::StarSlotOpen, kStarPlaces[i], kStarSize, 15));
        self->star[i] =
            engine::Ref<engine::UISprite>(PlainWidgets::MakeSprite(root, "star", WorldMapSprites::Star, kStarPlaces[i], kStarSize, 16));
        // Slots and stars stay hidden until stagestarsetting, so a node that never gets a star
        // count shows neither.
        Show(self->starbg[i], false);
        Show(self->star[i], false);
    }
    // The template starts with picture 0 and an empty label; GateWaySetting writes the number and
    // passes the index on the clone, which leaves the template unchanged for the next one.
    self->GateWay = engine::Ref<GameObject>(GameObject::CreateTemplate("GateWay", [](GameObject& go) {
        auto* gate = go.AddComponent<gateway>();
        auto* bg = go.AddComponent<engine::UISprite>(gateway::SpriteName(0));
        bg->SetDepth(18);
        bg->MakePixelPerfect();
        gate->gatewaybg = engine::Ref<engine::UISprite>(bg);
        PlainWidgets::MakeLabel(go.transform(), "NeedStar", "", {0, -30}, 24);
    }));
    self->closeGoldBox = engine::Ref<GameObject>(GameObject::CreateTemplate("GoldBox", [](GameObject& go) { GoldBox::Fill(go, kBoxSize); }));
    self->openGoldBox =
        engine::Ref<GameObject>(GameObject::CreateTemplate("OpenGoldBox", [](GameObject& go) { OpenGoldBox::Fill(go, kBoxSize); }));
    return self;
}

void StageItem::GateWaySetting(int index) {
    const GameObject* origin = GateWay.Get();
    if (!origin) return;
    GameObject* gate = GameObject::Instantiate(*origin, &transform());
    Place(*gate, {0, 0, 0});
    // The clone is still inactive here, so the label search has to include inactive objects.
    if (auto* label = gate->GetComponentInChildren<engine::Label>(true)) label->SetText(std::to_string(m_NeedStar));
    if (auto* g = gate->GetComponent<gateway>()) g->gatewaybgsetting(index);
    gate->SetActive(true);
}

// Both boxes are cloned at the same place and only the closed one is shown, so ChangeGoldBox can
// swap them without moving anything. A second call makes a new pair, and the remembered references
// then reach only that pair.
void StageItem::GoldBoxSetting() {
    const GameObject* closedOrigin = closeGoldBox.Get();
    const GameObject* openOrigin = openGoldBox.Get();
    if (!closedOrigin || !openOrigin) return;
    GameObject* closed = GameObject::Instantiate(*closedOrigin, &transform());
    GameObject* open = GameObject::Instantiate(*openOrigin, &transform());
    Place(*closed, {0, GoldBoxY, 0});
    Place(*open, {0, GoldBoxY, 0});
    if (auto* box = closed->GetComponent<GoldBox>()) box->OpenGoldBox = engine::Ref<GameObject>(open);
    closed->SetActive(true);
    open->SetActive(false);
    cgoldbox = engine::Ref<GameObject>(closed);
    ogoldbox = engine::Ref<GameObject>(open);
}

void StageItem::BGSetting(const std::string& icon, bool grey) {
    engine::UISprite* bg = BG.Get();
    if (!bg) return;
    bg->SetSprite(icon);
    // The colour is written in both cases, so a node that was grey before turns white again.
    bg->SetColor(grey ? kGrey : engine::Color{1, 1, 1, 1});
}

void StageItem::StageNumberSetting() {
    // Stage numbers count from zero inside and from one on screen: 0 is drawn as "1".
    if (engine::Label* l = stageNumberLabel.Get()) l->SetText(std::to_string(m_stageNumber + 1));
}

void StageItem::ShowStars(int count) {
    // A count of 2 shows stars 0 and 1 and hides star 2; zero or less hides all three, and more
    // than 3 shows no more than three.
    for (size_t i = 0; i < star.size(); ++i) Show(star[i], static_cast<int>(i) < count);
}

void StageItem::stagestarsetting(int count) {
    m_MaxStar = count;
    for (const auto& slot : starbg) Show(slot, true);
    ShowStars(count);
}

// Changes the filled stars only. The slots behind them appear through stagestarsetting, which has
// to run first if they are to be seen.
void StageItem::DirachiveStarSetting(int count) {
    m_nowStar = count;
    ShowStars(count);
}

// Swaps the node's closed box for the open one (the clones: the templates never show).
void StageItem::ChangeGoldBox() {
    if (GameObject* c = cgoldbox.Get()) c->SetActive(false);
    if (GameObject* o = ogoldbox.Get()) o->SetActive(true);
}
