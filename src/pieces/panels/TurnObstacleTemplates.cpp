/*
 * Paints the sprites for the chameleon piece and six panel kinds in code, and adds a template for
 * each to the item and panel managers. Register runs the painting first and then the builders,
 * which refer to sprites by name only; both sides get the names from the same small functions and
 * constants, so they stay in step. A builder adds the component, fills its sprite lists in the
 * order the component indexes them, sets its flags and creates its child objects.
 */
#include "pieces/panels/TurnObstacleTemplates.h"

#include "board/BoardSprites.h"
#include "board/MatchDefine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/input/BoxCollider2D.h"
#include "pieces/items/ChameleonItem.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/PieceTints.h"
#include "pieces/panels/BottleCagePanel.h"
#include "pieces/panels/ConveyerBeltPanel.h"
#include "pieces/panels/GemvarTreePanel.h"
#include "pieces/panels/MagicColorPanel.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "pieces/panels/PanelTemplates.h"
#include "pieces/panels/RingPanel.h"
#include "pieces/panels/S_TreePanel.h"

#include <cmath>
#include <string>

namespace TurnObstacleTemplates {
namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;

constexpr int kPx = BoardSprites::SpritePx;
constexpr float kCellWorld = MatchDefine::BoardWidth;
constexpr float kPieceWorld = BoardSprites::PieceWorld;
// Sets both how many bottle pictures are painted and how many the cage lists, so the two cannot
// differ.
constexpr int kMaxLevels = 5;
// At the chameleon's 20 frames a second the change lasts half a second. It must stay above 1,
// because the flash formula divides by this number minus one.
constexpr int kChangeFrames = 10;
constexpr int kMagicFrames = 4;

// By colour 1 (RED) to 6 (ORANGE), as the pieces are painted.
using PieceTints::kTints;

// In these name functions c runs from 0 to 5, one below the colour code: RingSprite(0) is the RED
// ring.
std::string RingSprite(int c) { return std::string("ring_") + kTints[c].name; }
std::string RingFrame(int c, int f) { return RingSprite(c) + "_" + std::to_string(f); }
std::string CageSprite(int level) { return "bottle_cage_" + std::to_string(level); }
std::string ChameleonSprite(int c) { return std::string("chameleon_") + kTints[c].name; }
std::string ChangeFrame(int c, int f) { return ChameleonSprite(c) + "_change_" + std::to_string(f); }
constexpr const char* kGemTree = "gemvar_tree";
constexpr const char* kGem = "gemvar_gem";
// One picture for each number of hits left, from 1 to this.
constexpr int kTreeStages = 3;
std::string TreeSprite(int left) { return "s_tree_" + std::to_string(left); }
constexpr const char* kBeltStraight = "belt_straight";
constexpr const char* kBeltCorner = "belt_corner";
constexpr const char* kBeltArrow = "belt_arrow";
// Frames count from 0 in the loops but from 1 in the name: frame 0 is magic_color_1.
std::string MagicSprite(int f) { return "magic_color_" + std::to_string(f + 1); }

// A chameleon: a rounded body with an eye, in its colour; `flash` 0..1 blends it to white.
void PaintChameleon(SpritePainter& p, Color fill, float flash) {
    p.Clear();
    const Color body = Color::Lerp(fill, Color::white(), flash);
    const Vec2 m = p.centre();
    p.Fill(SpritePainter::Shape::Ellipse(m, kPx * 0.42f, kPx * 0.34f), body);
    // The outline is darkened from the blended body, so it still shows at full flash: white
    // becomes a grey of 0.6.
    p.Stroke(SpritePainter::Shape::Ellipse(m, kPx * 0.42f, kPx * 0.34f), 3, Color::Lerp(body, Color(0, 0, 0, 1), 0.4f));
    // Image rows go down, so subtracting from y puts the eye above the middle. The eye is not
    // blended and keeps its colours through the flash.
    p.FillCircle({m.x + kPx * 0.16f, m.y - kPx * 0.08f}, kPx * 0.09f, Color::white());
    p.FillCircle({m.x + kPx * 0.18f, m.y - kPx * 0.08f}, kPx * 0.04f, Color(0, 0, 0, 1));
}

// Hands back the renderer so that a builder can reach the child, to add an animation or hang
// further objects on it.
engine::SpriteRenderer* AddSpriteChild(GameObject& go, const std::string& sprite) {
    GameObject* child = GameObject::Create("Sprite", &go.transform());
    return child->AddComponent<engine::SpriteRenderer>(sprite);
}

// The painters capture by value what they need from this function, so they do not depend on its
// locals still being alive when they run.
void RegisterSprites() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    // World size for panel pictures, which fill a whole cell; the chameleon and the gem use the
    // piece size instead.
    const Vec2 cell{kCellWorld, kCellWorld};
    for (int c = 0; c < 6; ++c) {
        const Color fill = kTints[c].fill;
        lib.Register(RingSprite(c), kPx, kPx, cell, [fill](SpritePainter& p) {
            p.Clear();
            p.Fill(SpritePainter::Shape::Ring(p.centre(), kPx * 0.30f, kPx * 0.44f), fill);
        });
        // The idle frames: a spark running round the ring.
        for (int f = 0; f < 4; ++f)
            lib.Register(RingFrame(c, f), kPx, kPx, cell, [fill, f](SpritePainter& p) {
                p.Clear();
                const Vec2 m = p.centre();
                p.Fill(SpritePainter::Shape::Ring(m, kPx * 0.30f, kPx * 0.44f), fill);
                // A quarter turn per frame. As y grows downwards, the spark goes right, bottom,
                // left, top, which is clockwise. Its distance of 0.37 is halfway between the
                // ring's radii, 0.30 and 0.44.
                const float a = f * 1.5707964f;
                p.FillCircle({m.x + std::cos(a) * kPx * 0.37f, m.y + std::sin(a) * kPx * 0.37f}, kPx * 0.07f,
                             Color::white());
            });
    }
    const Vec2 piece{kPieceWorld, kPieceWorld};
    for (int c = 0; c < 6; ++c) {
        const Color fill = kTints[c].fill;
        lib.Register(ChameleonSprite(c), kPx, kPx, piece, [fill](SpritePainter& p) { PaintChameleon(p, fill, 0); });
        // The change: the colour flashes white and back.
        for (int f = 0; f < kChangeFrames; ++f) {
            // Rises and falls in a straight line: frame 0 gives 0, frames 4 and 5 give about 0.89,
            // frame 9 gives 0 again. With an even number of frames none is fully white, and the
            // first and last equal the resting picture.
            const float flash = 1.0f - std::fabs(2.0f * static_cast<float>(f) / (kChangeFrames - 1) - 1.0f);
            lib.Register(ChangeFrame(c, f), kPx, kPx, piece,
                         [fill, flash](SpritePainter& p) { PaintChameleon(p, fill, flash); });
        }
    }
    // The magic-colour tile: a rainbow swirl turning by quarters.
    for (int f = 0; f < kMagicFrames; ++f)
        lib.Register(MagicSprite(f), kPx, kPx, cell, [f](SpritePainter& p) {
            p.Clear();
            const Vec2 m = p.centre();
            p.FillRoundedRect(2, 2, kPx - 4, kPx - 4, 8, Color{0.25f, 0.2f, 0.35f, 1});
            for (int c = 0; c < 6; ++c) {
                // The six dots are 60 degrees apart and each frame adds 15, so the first dot
                // stands at 0, 15, 30 and 45 degrees. One more step would put it where the second
                // dot began, so the positions join up when the frames repeat, with the colours
                // moved on by one place.
                const float a = (static_cast<float>(c) / 6.0f + static_cast<float>(f) / (4.0f * 6.0f)) * 6.2831853f;
                p.FillCircle({m.x + std::cos(a) * kPx * 0.28f, m.y + std::sin(a) * kPx * 0.28f}, kPx * 0.09f,
                             kTints[c].fill);
            }
        });
    // The belt: at rest the straight piece runs left to right, the corner enters on the left
    // and leaves at the bottom (rows go down the image).
    const Color belt{0.35f, 0.35f, 0.4f, 1};
    const Color rail{0.6f, 0.6f, 0.65f, 1};
    lib.Register(kBeltStraight, kPx, kPx, cell, [belt, rail](SpritePainter& p) {
        p.Clear();
        // Spans the full width so that neighbouring belt cells join without a gap. Each rail
        // overlaps the belt's edge by 2 pixels.
        p.FillRoundedRect(0, 8, kPx, kPx - 16, 2, belt);
        p.FillRoundedRect(0, 6, kPx, 4, 1, rail);
        p.FillRoundedRect(0, kPx - 10, kPx, 4, 1, rail);
    });
    lib.Register(kBeltCorner, kPx, kPx, cell, [belt, rail](SpritePainter& p) {
        p.Clear();
        // Two overlapping bars make the bend: this one reaches the left edge of the image, the
        // next one the bottom edge.
        p.FillRoundedRect(0, 8, kPx - 8, kPx - 16, 2, belt);
        p.FillRoundedRect(8, 8, kPx - 16, kPx - 8, 2, belt);
        // The rails follow the outer side only, along the top and down the right, and meet in the
        // top right corner.
        p.FillRoundedRect(0, 6, kPx - 6, 4, 1, rail);
        p.FillRoundedRect(kPx - 10, 6, 4, kPx - 6, 1, rail);
    });
    lib.Register(kBeltArrow, kPx / 2, kPx / 2, {kCellWorld * 0.4f, kCellWorld * 0.4f}, [](SpritePainter& p) {
        p.Clear();
        // The arrow has a canvas of half the usual size, so its points are measured from w rather
        // than kPx. It points right, the way the straight belt runs at rest.
        const float w = kPx / 2.0f;
        p.FillPolygon({{w * 0.2f, w * 0.2f}, {w * 0.8f, w * 0.5f}, {w * 0.2f, w * 0.8f}},
                      Color{1, 0.9f, 0.4f, 0.9f});
    });
    // The gem tree covers its 2 x 2 block; its gems grow on the crown.
    const Color leaf = Color::FromBytes(60, 150, 70), trunk = Color::FromBytes(120, 80, 45);
    // Pixels and world size are both doubled, so the tree is as sharp as the single-cell pictures.
    lib.Register(kGemTree, kPx * 2, kPx * 2, {kCellWorld * 2, kCellWorld * 2}, [leaf, trunk](SpritePainter& p) {
        p.Clear();
        const float s = kPx * 2.0f;
        p.FillRoundedRect(s * 0.42f, s * 0.55f, s * 0.16f, s * 0.4f, 4, trunk);
        p.FillCircle({s * 0.5f, s * 0.4f}, s * 0.36f, leaf);
        p.Stroke(SpritePainter::Shape::Circle({s * 0.5f, s * 0.4f}, s * 0.36f), 4, Color::Lerp(leaf, trunk, 0.6f));
    });
    lib.Register(kGem, kPx, kPx, {kPieceWorld, kPieceWorld}, [](SpritePainter& p) {
        p.Clear();
        p.FillPolygon(SpritePainter::Diamond(p.centre(), kPx * 0.35f, kPx * 0.45f), Color::FromBytes(120, 220, 255));
        p.Stroke(SpritePainter::Shape::Polygon(SpritePainter::Diamond(p.centre(), kPx * 0.35f, kPx * 0.45f)), 3,
                 Color::white());
    });
    // The tree panel: a small tree with one fruit per hit left.
    for (int left = 1; left <= kTreeStages; ++left)
        lib.Register(TreeSprite(left), kPx, kPx, cell, [leaf, trunk, left](SpritePainter& p) {
            p.Clear();
            p.FillRoundedRect(kPx * 0.42f, kPx * 0.55f, kPx * 0.16f, kPx * 0.4f, 3, trunk);
            p.FillCircle({kPx * 0.5f, kPx * 0.4f}, kPx * 0.34f, leaf);
            // Fruits fill from the left at 0.32, 0.50 and 0.68 of the width. A fourth would be
            // centred at 0.86, beyond the crown's edge at 0.84, so more stages need a new spacing.
            for (int f = 0; f < left; ++f)
                p.FillCircle({kPx * (0.32f + 0.18f * f), kPx * 0.42f}, kPx * 0.07f, Color::FromBytes(240, 200, 60));
        });
    // A glass bottle; each level left adds a band.
    for (int level = 1; level <= kMaxLevels; ++level)
        lib.Register(CageSprite(level), kPx, kPx, cell, [level](SpritePainter& p) {
            p.Clear();
            // Mostly transparent, so that the piece held in the bottle shows through.
            const Color glass{0.75f, 0.9f, 1.0f, 0.45f};
            const Color rim{0.35f, 0.6f, 0.8f, 0.95f};
            p.Fill(SpritePainter::Shape::RoundedRect(6, 10, kPx - 12, kPx - 14, 10), glass);
            p.Stroke(SpritePainter::Shape::RoundedRect(6, 10, kPx - 12, kPx - 14, 10), 3, rim);
            p.FillRoundedRect(kPx * 0.35f, 2, kPx * 0.3f, 10, 3, rim);
            // Bands stack upwards from the bottom, 8 pixels apart: level 3 has them starting 12,
            // 20 and 28 pixels above the lower edge.
            for (int i = 0; i < level; ++i) p.FillRoundedRect(10, kPx - 12.0f - i * 8.0f, kPx - 20, 4, 2, rim);
        });
}

GameObject* MakeRingTemplate() {
    return GameObject::CreateTemplate("RingPanel", [](GameObject& go) {
        auto* p = go.AddComponent<RingPanel>();
        // RingPanel looks up entry colour - 1, so the order has to be RED to ORANGE.
        for (int c = 0; c < 6; ++c) p->List_Sprite.push_back(RingSprite(c));
        // The component has six separate lists; this array lets the loop reach them by colour
        // index.
        std::vector<std::string>* idle[] = {&p->List_IdleAnimSprite_1, &p->List_IdleAnimSprite_2,
                                            &p->List_IdleAnimSprite_3, &p->List_IdleAnimSprite_4,
                                            &p->List_IdleAnimSprite_5, &p->List_IdleAnimSprite_6};
        for (int c = 0; c < 6; ++c)
            for (int f = 0; f < 4; ++f) idle[c]->push_back(RingFrame(c, f));
        // The cell holds no piece until the ring takes one; only the ring check reaches it.
        PanelTemplates::ApplyLook(*p, PanelTemplates::Look::Block);
        // Set after ApplyLook so that these values have the last word over the look's.
        p->PanelBrust = false;
        p->ArountBrust = false;
        p->DestoryScore = 100;
        // The first colour only stands in until Init shows the ring's own.
        engine::SpriteRenderer* sprite = AddSpriteChild(go, RingSprite(0));
        auto* anim = sprite->gameObject().AddComponent<engine::SpriteAnimation>();
        // The ring starts the animation itself in Animation_Idle, once its colour and frames are
        // known.
        anim->playOnStart = false;
        p->SpriteAnim = engine::Ref<engine::SpriteAnimation>(anim);
    });
}

GameObject* MakeBottleCageTemplate() {
    return GameObject::CreateTemplate("BottleCagePanel", [](GameObject& go) {
        auto* p = go.AddComponent<BottleCagePanel>();
        // Level 1 goes to entry 0, level 5 to entry 4.
        for (int level = 1; level <= kMaxLevels; ++level) p->List_Sprite.push_back(CageSprite(level));
        // Holds its piece where it is: no fall, no swap, no match, no burst; only keys open it.
        PanelTemplates::ApplyLook(*p, PanelTemplates::Look::Cage);
        // Narrows the cage look further, so it has to come after it.
        p->ItemMatch = false;
        p->PanelBrust = false;
        p->DestoryScore = 200;
        AddSpriteChild(go, CageSprite(1));
    });
}

GameObject* MakeMagicColorTemplate() {
    return GameObject::CreateTemplate("MagicColorPanel", [](GameObject& go) {
        auto* p = go.AddComponent<MagicColorPanel>();
        // No look is applied here, so flags that are not set below keep the component's defaults.
        for (int f = 0; f < kMagicFrames; ++f) p->List_Sprite.push_back(MagicSprite(f));
        // Lies under the piece and lets it do everything; takes no hits, never goes away.
        p->PanelBrust = false;
        p->PanelDestroy = false;
        p->ArountBrust = false;
        AddSpriteChild(go, MagicSprite(0));
    });
}

// The change animation plays on the sprite, which sits on a body child: the change puts the
// body back on the cell and the sprite at full size while it runs.
GameObject* MakeChameleonTemplate() {
    return GameObject::CreateTemplate("ChameleonItem", [](GameObject& go) {
        auto* item = go.AddComponent<ChameleonItem>();
        // Gathers the six change lists so that each can be filled by colour index, ten frames
        // apiece.
        std::vector<std::string>* change[] = {&item->List_ChangeSprite_1, &item->List_ChangeSprite_2,
                                              &item->List_ChangeSprite_3, &item->List_ChangeSprite_4,
                                              &item->List_ChangeSprite_5, &item->List_ChangeSprite_6};
        for (int c = 0; c < 6; ++c) {
            item->List_KindSprite.push_back(ChameleonSprite(c));
            for (int f = 0; f < kChangeFrames; ++f) change[c]->push_back(ChangeFrame(c, f));
        }
        item->DestoryScore = 20;
        // Root, body and sprite are three levels: the body can be moved or scaled without touching
        // the root, which stands for the piece itself.
        GameObject* body = GameObject::Create("Body", &go.transform());
        GameObject* sprite = GameObject::Create("Sprite", &body->transform());
        sprite->AddComponent<engine::SpriteRenderer>(ChameleonSprite(0));
        auto* anim = sprite->AddComponent<engine::SpriteAnimation>();
        anim->playOnStart = false;
        // The change plays through once and stops, on a frame that looks like the resting picture.
        anim->loop = false;
        anim->framesPerSecond = 20;
        item->SpriteAnim = engine::Ref<engine::SpriteAnimation>(anim);
        // The box is on the root, so it neither moves nor scales with the body, and it covers a
        // full cell.
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->size = {kCellWorld, kCellWorld};
    });
}
GameObject* MakeConveyerBeltTemplate() {
    return GameObject::CreateTemplate("ConveyerBeltPanel", [](GameObject& go) {
        auto* p = go.AddComponent<ConveyerBeltPanel>();
        // Straight first, corner second; the order is what tells the two pictures apart in the
        // list.
        p->List_Sprite = {kBeltStraight, kBeltCorner};
        engine::SpriteRenderer* sprite = AddSpriteChild(go, kBeltStraight);
        // The arrows turn with the belt's sprite: two along a straight cell, one on a corner.
        auto arrow = [&](const char* name, Vec2 at) {
            GameObject* a = GameObject::Create(name, &sprite->transform());
            a->transform().SetLocalPosition({at.x, at.y, -0.01f});
            auto* r = a->AddComponent<engine::SpriteRenderer>(kBeltArrow);
            // Starts hidden, since the template cannot know whether its cell will be straight or a
            // corner.
            a->SetActive(false);
            return engine::Ref<engine::SpriteRenderer>(r);
        };
        // The pair for a straight cell sits 0.18 to either side of the middle; the corner's single
        // arrow sits in the centre.
        p->m_Active_1_1 = arrow("Arrow_1_1", {-0.18f, 0});
        p->m_Active_1_2 = arrow("Arrow_1_2", {0.18f, 0});
        p->m_Active_2_1 = arrow("Arrow_2_1", {0, 0});
        // The field shows nothing outside its cells, so the mask only marks the open end.
        GameObject* mask = GameObject::Create("Mask", &go.transform());
        mask->SetActive(false);
        p->m_Mask = engine::Ref<GameObject>(mask);
        // An empty, inactive object like the mask: it gives the component's field something to
        // point to but draws nothing.
        GameObject* particle = GameObject::Create("Particle", &go.transform());
        particle->SetActive(false);
        p->m_Particle = engine::Ref<GameObject>(particle);
    });
}
// The panel sits on the top-left cell; the tree and its gems are drawn over the whole block.
GameObject* MakeGemvarTreeTemplate() {
    return GameObject::CreateTemplate("GemvarTreePanel", [](GameObject& go) {
        auto* p = go.AddComponent<GemvarTreePanel>();
        p->List_Sprite = {kGemTree};
        engine::SpriteRenderer* tree = AddSpriteChild(go, kGemTree);
        // Half a cell right and half a cell down from the top-left cell is the middle of the 2 x 2
        // block.
        tree->transform().SetLocalPosition({kCellWorld * 0.5f, -kCellWorld * 0.5f, 0});
        // Offsets from the block's middle, in world units: upper left, upper right, lower left,
        // lower right. m_ListGemvar keeps this order.
        const Vec2 spots[] = {{-0.3f, 0.45f}, {0.3f, 0.45f}, {-0.3f, -0.1f}, {0.3f, -0.1f}};
        for (const Vec2& at : spots) {
            GameObject* gem = GameObject::Create("Gem", &go.transform());
            // Gems hang on the root, not on the tree picture, so the shift to the block's middle
            // is added again here.
            gem->transform().SetLocalPosition({kCellWorld * 0.5f + at.x, -kCellWorld * 0.5f + at.y, -0.05f});
            // The size comes from the component's own value, so a gem starts at the scale the
            // component works with.
            gem->transform().SetLocalScale({p->_ScaleValue, p->_ScaleValue, 1});
            p->m_ListGemvar.emplace_back(gem->AddComponent<engine::SpriteRenderer>(kGem));
            // The tree begins with no gem showing.
            gem->SetActive(false);
        }
        // A block that nothing falls into or through; never broken, no goal cell.
        PanelTemplates::ApplyLook(*p, PanelTemplates::Look::Block);
        // Both flags come after the look so that it cannot set them back.
        p->PanelDestroy = false;
        p->TogetherMission = false;
    });
}

GameObject* MakeS_TreeTemplate() {
    return GameObject::CreateTemplate("S_TreePanel", [](GameObject& go) {
        auto* p = go.AddComponent<S_TreePanel>();
        // Entry left - 1 is the picture for that many hits left, so the list runs from one fruit
        // to three.
        for (int left = 1; left <= kTreeStages; ++left) p->List_Sprite.push_back(TreeSprite(left));
        // A block in place of a piece until its last hit.
        PanelTemplates::ApplyLook(*p, PanelTemplates::Look::Block);
        p->DestoryScore = 100;
        // Shows the full tree until Init picks the picture for the cell's actual defence.
        AddSpriteChild(go, TreeSprite(kTreeStages));
    });
}
} // namespace

// Rows are appended without looking for existing ones, so a second call on the same managers would
// list each kind twice.
void Register(PanelManager& panels, ItemManager& items) {
    RegisterSprites();
    // The chameleon is a piece and goes to the item manager; the rest are panels.
    items.List_Item.push_back({ItemType::Chameleon, engine::Ref<GameObject>(MakeChameleonTemplate())});
    panels.List_Panel.push_back({PanelType::ConveyerBelt, engine::Ref<GameObject>(MakeConveyerBeltTemplate())});
    panels.List_Panel.push_back({PanelType::GemvarTree_A, engine::Ref<GameObject>(MakeGemvarTreeTemplate())});
    panels.List_Panel.push_back({PanelType::S_Tree, engine::Ref<GameObject>(MakeS_TreeTemplate())});
    panels.List_Panel.push_back({PanelType::MagicColor, engine::Ref<GameObject>(MakeMagicColorTemplate())});
    panels.List_Panel.push_back({PanelType::Ring, engine::Ref<GameObject>(MakeRingTemplate())});
    panels.List_Panel.push_back({PanelType::Bottle_Cage, engine::Ref<GameObject>(MakeBottleCageTemplate())});
}

} // namespace TurnObstacleTemplates
