/*
 * Builds the templates of the panel kinds: each Add call names a panel class, a kind, a look and
 * its sprites, with a set-up function where the kind needs more. ApplyLook turns the look into the
 * rule flags that a cell later combines. Register sets up the sprites first and then the
 * templates, group by group. The sprite names have to be ones that PanelSprites registers, with
 * counts no larger than there.
 */
#include "pieces/panels/PanelTemplates.h"

#include "engine/render/SpriteAnimation.h"
#include "pieces/panels/BreadPanel.h"
#include "pieces/panels/CakePanel.h"
#include "pieces/panels/CrackerPanel.h"
#include "pieces/panels/CreatorEmptyPanel.h"
#include "pieces/panels/CreatorPanel.h"
#include "pieces/panels/EnemyJamPanel.h"
#include "pieces/panels/FixedPanel.h"
#include "pieces/panels/FoodArvPanel.h"
#include "pieces/panels/IceCreamCreatorPanel.h"
#include "pieces/panels/IceCreamPanel.h"
#include "pieces/panels/IceCagePanel.h"
#include "pieces/panels/JamPanel.h"
#include "pieces/panels/LollyCagePanel.h"
#include "pieces/panels/PanelSprites.h"
#include "pieces/panels/SteleHidePanel.h"
#include "pieces/panels/StelePanel.h"
#include "pieces/panels/WaferPanel.h"
#include "pieces/panels/WarpInPanel.h"
#include "pieces/panels/WarpOutPanel.h"

namespace PanelTemplates {

// Only clears flags, so it expects a panel whose flags still have their default of true. A look
// without a case would leave them all on.
void ApplyLook(Panel& p, Look look) {
    switch (look) {
    case Look::Floor: // under the piece: hit by bursts on its own cell only
        p.ArountBrust = false;
        break;
    // ItemMatch stays true, so a caged piece can still take part in a match.
    case Look::Cage: // over the piece: holds it in place and takes its hits
        p.ItemDrop = false;
        p.ItemSwitch = false;
        p.ItemBrust = false;
        p.ArountBrust = false;
        break;
    // PanelBrust and ArountBrust stay true, which is what lets bursts on and beside the cell reach
    // it.
    case Look::Block: // in place of a piece: broken by bursts on and beside it
        p.ItemExist = false;
        p.ItemDrop = false;
        p.ItemMatch = false;
        p.ItemSwitch = false;
        p.ItemBrust = false;
        p.TogetherMission = false;
        break;
    case Look::Fixed: // in place of a piece for good: nothing falls into or through it
        p.ItemExist = false;
        p.ItemDrop = false;
        p.ItemMatch = false;
        p.ItemSwitch = false;
        p.ItemBrust = false;
        p.PanelBrust = false;
        p.PanelDestroy = false;
        p.ArountBrust = false;
        p.TogetherMission = false;
        break;
    // The item flags stay true: as far as this panel decides, pieces can lie, fall, match and swap
    // on its cell.
    case Look::Spawner: // marks where pieces come from; never hit
        p.PanelBrust = false;
        p.PanelDestroy = false;
        p.ArountBrust = false;
        break;
    }
}

namespace {
// Shared by the kinds that break under bursts; the stele sets 1000 of its own.
constexpr int kLayerScore = 50;

void SimpleObstacles(PanelManager& panels) {
    using PanelSprites::MaxLayers;
    using PanelSprites::Numbered;
    const auto score = [](auto& p, engine::GameObject&) { p.DestoryScore = kLayerScore; };
    // No score function is passed here, so DestoryScore is left at the panel's default.
    Add<FixedPanel>(panels, PanelType::Fixed_Block, Look::Fixed, Numbered("fixed", 3));
    Add<WaferPanel>(panels, PanelType::Wafer_floor, Look::Floor, Numbered("wafer", MaxLayers), score);
    Add<LollyCagePanel>(panels, PanelType::Lolly_Cage, Look::Cage, Numbered("lolly_cage", MaxLayers), score);
    // Ice cracks from a burst beside it too, and its piece still matches in place.
    Add<IceCagePanel>(panels, PanelType::Ice_Cage, Look::Cage, Numbered("ice_cage", MaxLayers),
                      [](IceCagePanel& p, engine::GameObject&) {
                          p.DestoryScore = kLayerScore;
                          // Look::Cage clears this flag, so the set-up has to come after the look.
                          p.ArountBrust = true;
                      });
    Add<BreadPanel>(panels, PanelType::Bread_Block, Look::Block, Numbered("bread", MaxLayers), score);
    Add<CrackerPanel>(panels, PanelType::Cracker, Look::Block, PanelSprites::CrackerSprites(), score);
    Add<CreatorEmptyPanel>(panels, PanelType::Creator_Empty, Look::Spawner, {"creator_empty"});
    // Covers every value between the two ends, both included: a kind inserted between them in the
    // enum gets a creator template too.
    for (int t = static_cast<int>(PanelType::Creator_Key_TimeBomb); t <= static_cast<int>(PanelType::Creator_Food); ++t)
        Add<CreatorPanel>(panels, static_cast<PanelType>(t), Look::Spawner, {"creator"},
                          [](CreatorPanel& p, engine::GameObject& go) {
                              engine::GameObject* h = engine::GameObject::Create("Handle", &go.transform());
                              // Slightly off the ring, towards the negative depths that lie on
                              // top, so that the handle shows over it.
                              h->transform().SetLocalPosition({0, 0, -0.01f});
                              p.sr_handle = engine::Ref<engine::SpriteRenderer>(
                                  h->AddComponent<engine::SpriteRenderer>("creator_handle"));
                          });
    Add<WarpInPanel>(panels, PanelType::Warp_In, Look::Spawner, {"warp_in"});
    Add<WarpOutPanel>(panels, PanelType::Warp_Out, Look::Spawner, {"warp_out"});
    Add<FoodArvPanel>(panels, PanelType::FoodArrive, Look::Spawner, {"food_arrive"});
}

void Jams(PanelManager& panels) {
    Add<JamPanel>(panels, PanelType::Jam, Look::Floor, PanelSprites::Numbered("jam", PanelSprites::JamFrames),
                  [](JamPanel& p, engine::GameObject&) {
                      // UseSet swaps between these two lists at run time. The defaults are the
                      // last frames, jam_6 and jam_pvp_6, which show the coat at rest.
                      p._List_Sprite_InGame = PanelSprites::Numbered("jam", PanelSprites::JamFrames);
                      p._List_Sprite_PVP = PanelSprites::Numbered("jam_pvp", PanelSprites::JamFrames);
                      p._Default_Sprite_InGame = p._List_Sprite_InGame.back();
                      p._Default_Sprite_PVP = p._List_Sprite_PVP.back();
                  });
    Add<EnemyJamPanel>(panels, PanelType::EnemyJam, Look::Floor, {"enemy_jam"}, [](EnemyJamPanel& p, engine::GameObject&) {
        // Each set has a single picture, so its list and its default name the same sprite.
        p._List_Sprite_InGame = {"enemy_jam"};
        p._List_Sprite_PVP = {"enemy_jam_pvp"};
        p._Default_Sprite_InGame = "enemy_jam";
        p._Default_Sprite_PVP = "enemy_jam_pvp";
    });
}
void SteleAndCake(PanelManager& panels) {
    using PanelSprites::MaxLayers;
    using PanelSprites::Numbered;
    // No cell burst may reach the stele itself: its covers ask it to look.
    Add<StelePanel>(panels, PanelType::Stele, Look::Floor, Numbered("stele", 5), [](StelePanel& p, engine::GameObject&) {
        // Look::Floor leaves PanelBrust on, so it is cleared here. The five sprites are shapes by
        // stele type, not layers.
        p.PanelBrust = false;
        p.DestoryScore = 1000;
    });
    Add<SteleHidePanel>(panels, PanelType::Stele_Hide, Look::Floor, Numbered("stele_hide", MaxLayers),
                        [](SteleHidePanel& p, engine::GameObject&) { p.DestoryScore = kLayerScore; });
    // The four parts differ in their kind alone; class, look, sprites and score are the same.
    for (PanelType part : {PanelType::Cake_A, PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D})
        Add<CakePanel>(panels, part, Look::Block, Numbered("cake", MaxLayers),
                       [](CakePanel& p, engine::GameObject&) { p.DestoryScore = kLayerScore; });
}

void IceCream(PanelManager& panels) {
    Add<IceCreamPanel>(panels, PanelType::IceCream_Block, Look::Block, PanelSprites::Numbered("icecream", 3),
                       [](IceCreamPanel& p, engine::GameObject& go) {
                           p.DestoryScore = kLayerScore;
                           // One idle loop for each number of layers, pairing the plain sprite
                           // with its raised frame.
                           p.List_IdleAnimSprite_1 = {"icecream_1", "icecream_1_b"};
                           p.List_IdleAnimSprite_2 = {"icecream_2", "icecream_2_b"};
                           p.List_IdleAnimSprite_3 = {"icecream_3", "icecream_3_b"};
                           // Goes on the first child, which must exist before this set-up runs.
                           // With playOnStart off, the loop waits to be started.
                           auto* anim = go.transform().GetChild(0)->gameObject().AddComponent<engine::SpriteAnimation>();
                           anim->playOnStart = false;
                       });
    // Look::Fixed keeps bursts away from the creator, so they do not use it up as a source for
    // IceCreamStep.
    Add<IceCreamCreatorPanel>(panels, PanelType::IceCream_Creator, Look::Fixed, {"icecream_creator"});
}
} // namespace

void Register(PanelManager& panels) {
    PanelSprites::Register();
    SimpleObstacles(panels);
    Jams(panels);
    SteleAndCake(panels);
    IceCream(panels);
}

} // namespace PanelTemplates
