#include "pieces/items/StageItemTemplates.h"

#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/items/DonutItem.h"
#include "pieces/items/FoodItem.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/PieceTints.h"
#include "pieces/items/MysteryItem.h"
#include "pieces/items/SpiralItem.h"
#include "pieces/items/TimeBombItem.h"

#include <cmath>
#include <functional>
#include <vector>

namespace StageItemTemplates {
namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;

constexpr int kPx = 64;
constexpr float kPieceWorld = 0.64f;
constexpr float kCellWorld = 0.72f;

using PieceTints::Darker;
using PieceTints::kTints;
using PieceTints::Tint;
using PieceTints::Lighter;

const char* Prefix(ItemType type) {
    switch (type) {
    case ItemType::TimeBomb: return "timebomb";
    case ItemType::Mystery: return "mystery";
    case ItemType::Donut: return "donut";
    case ItemType::Spiral: return "spiral";
    case ItemType::Misson_Food1: return "food_strawberrycake";
    case ItemType::Misson_Food2: return "food_chocolatepiece";
    case ItemType::Misson_Food3: return "food_mintcake";
    case ItemType::Misson_Food4: return "food_parfait";
    case ItemType::Misson_Food5: return "food_whitecake";
    case ItemType::Misson_Food6: return "food_hamburger";
    default: return "";
    }
}

bool Colourless(ItemType type) {
    return type == ItemType::Donut || type == ItemType::Spiral ||
           (type >= ItemType::Misson_Food1 && type <= ItemType::Misson_Food6);
}

// A cake slice, a parfait glass or a burger, told apart by their colours.
void PaintFood(SpritePainter& p, ItemType type) {
    const Vec2 c = p.centre();
    const float r = kPx * 0.4f;
    struct FoodLook {
        Color base, top, mark;
    };
    static const FoodLook looks[] = {
        {Color::FromBytes(250, 235, 210), Color::FromBytes(240, 90, 120), Color::FromBytes(220, 30, 50)},
        {Color::FromBytes(120, 70, 40), Color::FromBytes(80, 45, 25), Color::FromBytes(250, 240, 230)},
        {Color::FromBytes(190, 240, 210), Color::FromBytes(120, 210, 160), Color::FromBytes(90, 60, 40)},
        {Color::FromBytes(250, 230, 240), Color::FromBytes(240, 160, 190), Color::FromBytes(220, 40, 60)},
        {Color::FromBytes(255, 255, 250), Color::FromBytes(240, 240, 230), Color::FromBytes(240, 200, 80)},
        {Color::FromBytes(230, 160, 70), Color::FromBytes(120, 70, 40), Color::FromBytes(90, 190, 70)},
    };
    const FoodLook& l = looks[static_cast<int>(type) - static_cast<int>(ItemType::Misson_Food1)];
    const auto body = SpritePainter::Shape::RoundedRect(c.x - r, c.y - r * 0.4f, 2 * r, r * 1.3f, r * 0.25f);
    p.Fill(body, l.base);
    p.Stroke(body, 2, Darker(l.base));
    p.Fill(SpritePainter::Shape::RoundedRect(c.x - r, c.y - r * 0.8f, 2 * r, r * 0.55f, r * 0.25f), l.top);
    p.FillCircle({c.x, c.y - r * 0.95f}, r * 0.22f, l.mark);
}

void PaintKind(SpritePainter& p, ItemType type, Color fill) {
    const Vec2 c = p.centre();
    const float r = kPx * 0.42f;
    const Color white = Color::white();
    switch (type) {
    case ItemType::TimeBomb: {
        const auto ball = SpritePainter::Shape::Circle({c.x, c.y + 2}, r * 0.9f);
        p.Fill(ball, SpritePainter::Paint::Radial({c.x - 6, c.y - 6}, r, Lighter(fill), fill));
        p.Stroke(ball, 3, Darker(fill));
        // A clock face for the number drawn over it.
        p.FillCircle({c.x, c.y + 2}, r * 0.55f, Color::FromBytes(255, 255, 255, 210));
        p.FillCircle({c.x + r * 0.55f, c.y - r * 0.75f}, 4, Color::FromBytes(255, 220, 90));
        break;
    }
    case ItemType::Mystery: {
        const auto box = SpritePainter::Shape::RoundedRect(c.x - r * 0.85f, c.y - r * 0.85f, r * 1.7f, r * 1.7f, 6);
        p.Fill(box, SpritePainter::Paint::Linear({c.x, c.y - r}, {c.x, c.y + r}, Lighter(fill), fill));
        p.Stroke(box, 3, Darker(fill));
        // A question mark.
        p.Fill(SpritePainter::Shape::Ring({c.x, c.y - 6}, 7, 11), white);
        p.FillRoundedRect(c.x - 2.5f, c.y + 2, 5, 8, 2, white);
        p.FillCircle({c.x, c.y + 15}, 3, white);
        break;
    }
    case ItemType::Donut: {
        p.Fill(SpritePainter::Shape::Ring(c, r * 0.35f, r), Color::FromBytes(220, 160, 90));
        p.Fill(SpritePainter::Shape::Ring(c, r * 0.42f, r * 0.88f), Color::FromBytes(245, 130, 180));
        for (int i = 0; i < 8; ++i) {
            const float a = i * 0.785f;
            p.FillCircle({c.x + std::cos(a) * r * 0.65f, c.y + std::sin(a) * r * 0.65f}, 2.5f,
                         i % 2 ? white : Color::FromBytes(120, 200, 250));
        }
        break;
    }
    case ItemType::Spiral: {
        p.FillCircle(c, r, Color::FromBytes(250, 250, 250));
        for (int i = 0; i < 3; ++i)
            p.Fill(SpritePainter::Shape::Ring(c, r * (0.25f + i * 0.25f), r * (0.37f + i * 0.25f)),
                   Color::FromBytes(230, 70, 120));
        p.Stroke(SpritePainter::Shape::Circle(c, r), 2, Color::FromBytes(200, 60, 100));
        break;
    }
    default:
        if (type >= ItemType::Misson_Food1 && type <= ItemType::Misson_Food6) PaintFood(p, type);
        break;
    }
}

void RegisterSprites(const std::vector<ItemType>& coloured, const std::vector<ItemType>& colourless) {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    for (ItemType type : coloured)
        for (const Tint& t : kTints) {
            const Color fill = t.fill;
            lib.Register(Sprite(type, t.color), kPx, kPx, {kPieceWorld, kPieceWorld}, [type, fill](SpritePainter& p) {
                p.Clear();
                PaintKind(p, type, fill);
            });
        }
    for (ItemType type : colourless)
        lib.Register(Sprite(type, ColorType::None), kPx, kPx, {kPieceWorld, kPieceWorld}, [type](SpritePainter& p) {
            p.Clear();
            PaintKind(p, type, Color::white());
        });
}

// What the template sets beyond its class: whether the piece matches, whether a burst next
// to it reaches it, whether it bursts at all, and its scores.
struct Flags {
    bool match = true;
    bool aroundBrust = false;
    bool brust = true;
    int createScore = 0;
    int destroyScore = 20;
};

template <class T>
GameObject* MakeTemplate(const char* name, ItemType type, Flags flags, std::function<void(GameObject&, T&)> extra = {}) {
    return GameObject::CreateTemplate(name, [type, flags, extra](GameObject& go) {
        auto* item = go.AddComponent<T>();
        item->List_KindSprite.clear();
        if (Colourless(type)) {
            item->List_KindSprite.push_back(Sprite(type, ColorType::None));
        } else {
            for (const Tint& t : kTints) item->List_KindSprite.push_back(Sprite(type, t.color));
        }
        item->Match = flags.match;
        item->ArountBrust = flags.aroundBrust;
        item->m_Brust = flags.brust;
        item->CreateScore = flags.createScore;
        item->DestoryScore = flags.destroyScore;
        GameObject* child = GameObject::Create("Sprite", &go.transform());
        child->AddComponent<engine::SpriteRenderer>(item->List_KindSprite.front());
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->size = {kCellWorld, kCellWorld};
        if (extra) extra(go, *item);
    });
}

// The number on the bomb, in front of its sprite.
void AddCounterText(GameObject& go, TimeBombItem& bomb) {
    GameObject* textObj = GameObject::Create("Count", &go.transform());
    textObj->transform().SetLocalPosition({0, -0.02f, -0.01f});
    auto* label = textObj->AddComponent<engine::Label>("");
    label->fontSize = 0.3f;
    label->SetColor(Color::FromBytes(40, 30, 30));
    bomb.m_TextMesh = engine::Ref<engine::Label>(label);
}
} // namespace

std::string Sprite(ItemType type, ColorType color) { return PieceTints::SpriteName(Prefix(type), Colourless(type), color); }

void Register(ItemManager& items) {
    std::vector<ItemType> foods;
    for (int k = static_cast<int>(ItemType::Misson_Food1); k <= static_cast<int>(ItemType::Misson_Food6); ++k)
        foods.push_back(static_cast<ItemType>(k));
    std::vector<ItemType> colourless = {ItemType::Donut, ItemType::Spiral};
    colourless.insert(colourless.end(), foods.begin(), foods.end());
    RegisterSprites({ItemType::TimeBomb, ItemType::Mystery}, colourless);
    auto add = [&items](ItemType type, GameObject* tmpl) {
        items.List_Item.push_back({type, engine::Ref<GameObject>(tmpl)});
    };
    add(ItemType::TimeBomb, MakeTemplate<TimeBombItem>("TimeBombItem", ItemType::TimeBomb, {.destroyScore = 100},
                                                       AddCounterText));
    add(ItemType::Mystery, MakeTemplate<MysteryItem>("MysteryItem", ItemType::Mystery, {}));
    // Donuts and spirals clear when a burst next to them reaches them.
    add(ItemType::Donut, MakeTemplate<DonutItem>("DonutItem", ItemType::Donut,
                                                 {.match = false, .aroundBrust = true, .destroyScore = 200}));
    add(ItemType::Spiral, MakeTemplate<SpiralItem>("SpiralItem", ItemType::Spiral,
                                                   {.match = false, .aroundBrust = true, .destroyScore = 200}));
    // Food is only collected: no burst reaches it, so no blast counts it as delivered.
    for (ItemType food : foods)
        add(food, MakeTemplate<FoodItem>("FoodItem", food, {.match = false, .brust = false, .destroyScore = 1000},
                                         [food](GameObject&, FoodItem& it) { it.food = Sprite(food, ColorType::None); }));
}

} // namespace StageItemTemplates
