#include "ui/meta/worldmap/MapDecorations.h"

#include "effects/AnimationManager.h"
#include "effects/Dounce.h"
#include "effects/Jump.h"
#include "effects/MyTweenerActor.h"
#include "effects/Rocking.h"
#include "effects/Spring.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/worldmap/WorldMapLayout.h"

namespace {
using engine::Color;
using engine::SpritePainter;

constexpr const char* kTree = "map_deco_tree";
constexpr const char* kFlag = "map_deco_flag";
constexpr const char* kFlower = "map_deco_flower";
constexpr const char* kSparkle = "map_deco_sparkle";
constexpr const char* kSparkleActor = "Sparkle";
constexpr int kDepth = 20; // over the backboard, under the cells

Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

// The map's binding of the manager's OnPlay: its random starts run whenever the map is shown
// (they stop with the manager's object when the map is hidden).
class PlayWhenShown : public engine::Component {
protected:
    void OnEnable() override {
        if (auto* manager = GetComponent<AnimationManager>()) manager->OnPlay();
    }
};

void RegisterSprites() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    if (lib.Has(kTree)) return;
    lib.Register(kTree, 40, 52, [](SpritePainter& p) {
        p.Clear();
        p.FillRoundedRect(17, 32, 6, 20, 2, Rgb(120, 80, 40));
        p.FillCircle({20, 20}, 18, Rgb(70, 160, 70));
        p.FillCircle({14, 15}, 6, Rgb(110, 200, 100));
    });
    lib.Register(kFlag, 36, 52, [](SpritePainter& p) {
        p.Clear();
        p.FillRoundedRect(4, 2, 4, 50, 2, Rgb(110, 80, 50));
        p.FillPolygon({{8, 4}, {34, 12}, {8, 22}}, Rgb(230, 70, 70));
    });
    lib.Register(kFlower, 28, 36, [](SpritePainter& p) {
        p.Clear();
        p.FillRoundedRect(13, 16, 3, 20, 1, Rgb(60, 140, 60));
        for (const engine::Vec2 c : {engine::Vec2{8, 10}, {20, 10}, {14, 4}, {14, 16}}) p.FillCircle(c, 6, Rgb(250, 150, 190));
        p.FillCircle({14, 10}, 4, Rgb(255, 220, 80));
    });
    lib.Register(kSparkle, 24, 24, [](SpritePainter& p) {
        p.Clear();
        p.FillPolygon({{12, 0}, {15, 9}, {24, 12}, {15, 15}, {12, 24}, {9, 15}, {0, 12}, {9, 9}}, Rgb(255, 250, 200, 230));
    });
    // These come into view rows into the list: painted ahead, not at the map's opening.
    lib.PaintSoon({kSparkle, kTree, kFlag, kFlower});
}

engine::GameObject* Decoration(engine::GameObject& row, const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &row.transform());
    go->transform().SetLocalPosition({at.x, at.y, 0});
    go->AddComponent<engine::UISprite>(sprite)->SetSize(size.x, size.y);
    go->GetComponent<engine::UISprite>()->SetDepth(kDepth);
    return go;
}

// The shared sparkle the flowers borrow: it grows and fades while shown. Made as a template
// so that a looping flower can take a copy of its own.
void BuildSparkle(engine::GameObject& go) {
    // The picture and its tweeners sit on a child, so that the flower's effect size scales it.
    engine::GameObject* shine = engine::GameObject::Create("Shine", &go.transform());
    auto* sprite = shine->AddComponent<engine::UISprite>(kSparkle);
    sprite->SetSize(24, 24);
    sprite->SetDepth(kDepth + 1);
    sprite->SetEnabled(false);
    auto* grow = shine->AddComponent<engine::TweenScale>();
    grow->from = {0.4f, 0.4f, 1};
    grow->to = {1.2f, 1.2f, 1};
    grow->duration = 0.6f;
    auto* fade = shine->AddComponent<engine::TweenAlpha>();
    fade->to = 0;
    fade->duration = 0.6f;
    go.AddComponent<MyTweenerActor>()->IsPublicObj = true;
}

MyTweenerActor* MakeSparkle(engine::Transform& parent) {
    engine::GameObject* go = engine::GameObject::CreateTemplate(kSparkleActor, BuildSparkle);
    go->transform().SetParent(&parent, false);
    go->SetActive(true);
    return go->GetComponent<MyTweenerActor>();
}
} // namespace

namespace MapDecorations {

void Build(engine::GameObject& row) {
    RegisterSprites();
    const float edge = WorldMapLayout::RowWidth / 2 - 28;
    engine::GameObject* tree = Decoration(row, "Tree", kTree, {-edge, 62}, {40, 52});
    tree->AddComponent<Spring>();
    tree->AddComponent<Jump>();
    engine::GameObject* flag = Decoration(row, "Flag", kFlag, {edge, -58}, {36, 52});
    flag->AddComponent<Rocking>();
    const bool evenRow = row.transform().GetSiblingIndex() % 2 == 0;
    engine::GameObject* flower = Decoration(row, "Flower", kFlower, {evenRow ? -edge + 40 : edge - 40, evenRow ? -70.0f : 70.0f}, {28, 36});
    auto* bounce = flower->AddComponent<Dounce>();
    bounce->EffectName = kSparkleActor;
    bounce->RandomStartDelay = true;
}

AnimationManager* StartManager(engine::Transform& parent, const std::vector<engine::Ref<engine::GameObject>>& rows) {
    // The rows are built again when the map is: so is their manager.
    if (engine::Transform* old = parent.Find("AnimationManager")) engine::GameObject::Destroy(&old->gameObject());
    engine::GameObject* go = engine::GameObject::Create("AnimationManager", &parent);
    go->SetActive(false);
    auto* manager = go->AddComponent<AnimationManager>();
    manager->EarlyEffectActors.emplace_back(MakeSparkle(go->transform()));
    for (const auto& row : rows)
        if (engine::GameObject* r = row.Get()) {
            std::vector<WorldObjectAnimation*> found;
            r->GetComponentsInChildren<WorldObjectAnimation>(found, true);
            for (WorldObjectAnimation* a : found) manager->AnimationObjs.emplace_back(a);
        }
    manager->RandomLoop = true;
    go->AddComponent<PlayWhenShown>();
    go->SetActive(true); // Init, before the decorations' first frame
    return manager;
}

} // namespace MapDecorations
