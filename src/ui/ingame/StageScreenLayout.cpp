/*
 * Creates the stage screen's object tree in code and hands the pieces to UI_ThreeMatch through its
 * fields. Build makes the root first, then the two bars, the cover, the skip and debug buttons,
 * and last the templates. Positions are relative to the parent, so a bar moves as one piece when
 * its own y changes. Clicks on the buttons come back through UI_ThreeMatch::ButtonClick. Depths
 * run in bands: bars and buttons up to 20, pooled texts and sparks 300 to 321, booster pictures
 * 400, the cover 500 and its text 501.
 */
#include "ui/ingame/StageScreenLayout.h"

#include "board/BaseRestore.h"
#include "effects/ParticleManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/BonusSkipButton.h"
#include "ui/ingame/Cash_Bomb.h"
#include "ui/ingame/GoalItem.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Text_Ani.h"
#include "ui/ingame/UIBlock.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <cmath>
#include <string>

namespace StageScreenLayout {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using PopupWidgets::AddLabel;
using PopupWidgets::AddSprite;

// The top bar's back is 230 high and sits 15 above this, so it reaches from 275 to 505.
constexpr float kTopBarY = 375;
// The booster bar's back is 170 high and sits 20 below this, so it reaches from -520 to -350.
constexpr float kBoosterY = -415;

// Lets the compiler work out the Ref's type from the pointer, so a fresh widget can be assigned to
// a field in one expression.
template <class T>
engine::Ref<T> R(T* p) {
    return engine::Ref<T>(p);
}

// Refers to the object that carries the component, for fields that switch a widget on and off. The
// component must not be null, since it is dereferenced at once.
engine::Ref<GameObject> Obj(engine::Component* c) { return engine::Ref<GameObject>(&c->gameObject()); }

// A button of the screen: its click goes to ButtonClick with the object, as the scene binds it.
GameObject* ScreenButton(UI_ThreeMatch& ui, engine::Transform& parent, const std::string& name, const char* sprite,
                         const std::string& caption, Vec2 at, Vec2 size, int depth) {
    // No callback is passed here because the click has to name the button's own object, which
    // exists only after this call.
    GameObject* go = PopupWidgets::AddButton(parent, name, sprite, caption, at, size, depth, nullptr);
    engine::Ref<UI_ThreeMatch> self(&ui);
    engine::Ref<GameObject> me(go);
    // Both sides are held as Refs, so a click after either object has gone does nothing.
    // ButtonClick gets no other argument, so whatever tells the buttons apart has to come from the
    // clicked object.
    go->GetComponent<engine::Button>()->onClick.Add([self, me] {
        if (UI_ThreeMatch* u = self.Get())
            if (GameObject* clicked = me.Get()) u->ButtonClick(clicked);
    });
    return go;
}

// A clip of `length` seconds that moves the cut-scene's picture by code.
void CutSceneClip(GameObject& go, float length, std::function<void(float)> onUpdate) {
    auto* ani = go.AddComponent<engine::Animator>();
    engine::AnimatorState play;
    play.name = "Play";
    // The length is in seconds, but the callbacks read t as a fraction of it: the hammer compares
    // t with 0.55 / 0.9 for a strike at 0.55 s.
    play.length = length;
    play.onUpdate = std::move(onUpdate);
    ani->AddState(play);
}

// Fills the PF_ fields with templates, each described by a function that adds components and
// pictures to the object it is given. The clips move things through their transform or alpha, so a
// new picture needs no animation data, just a callback.
void BuildTemplates(UI_ThreeMatch& ui) {
    ui.PF_GetMissionItem = R(GameObject::CreateTemplate("PF_GetMissionItem", [](GameObject& go) {
        go.AddComponent<engine::UISprite>()->SetDepth(300);
    }));
    ui.PF_ScoreText = R(GameObject::CreateTemplate("PF_ScoreText", [](GameObject& go) {
        auto* l = go.AddComponent<engine::Label>("");
        l->fontSize = 30;
        l->outlineWidth = 2;
        l->sortingOrder = 310;
    }));
    ui.PF_TextCombo = R(GameObject::CreateTemplate("PF_TextCombo", [](GameObject& go) {
        auto* t = go.AddComponent<Text_Ani>();
        // text_spr takes the labels in this order, index 0 being "Good!" and index 6 "Shuffle!".
        // Inserting a text in the middle shifts the indexes after it.
        const char* texts[] = {"Good!", "Great!", "Cool!", "Excellent!", "Amazing!", "Fantastic!", "Shuffle!"};
        for (const char* text : texts) {
            engine::Label* l = AddLabel(go.transform(), text, text, {0, 0}, 56, 320, Color::FromBytes(255, 240, 120));
            l->outlineWidth = 4;
            l->outlineColor = Color::FromBytes(150, 40, 90);
            t->text_spr.emplace_back(&l->gameObject());
        }
    }));
    ui.PF_TextBonus = R(GameObject::CreateTemplate("PF_TextBonus", [](GameObject& go) {
        go.AddComponent<BaseRestore>();
        AddSprite(go.transform(), "Ribbon", PopupSprites::Ribbon, {0, 0}, {440, 110}, 320, true);
        engine::Label* l = AddLabel(go.transform(), "Text", "Bonus Time!", {0, 10}, 54, 321);
        l->outlineWidth = 4;
    }));
    ui.PF_GetStarEffect = R(GameObject::CreateTemplate("PF_GetStarEffect", [](GameObject& go) {
        auto* particles = go.AddComponent<ParticleManager>();
        particles->m_One_MatSystem = false;
        particles->AddBurst(PopupSprites::Sparkle, 12, 0.7f, 1.2f);
        go.AddComponent<BaseRestore>();
        for (int i = 0; i < 6; ++i) {
            // Six sparks 60 degrees apart on a circle of radius 22: i = 0 is at (22, 0), i = 1 at
            // about (11, 19).
            const float a = i * 60 * engine::Deg2Rad;
            AddSprite(go.transform(), "Spark", PopupSprites::Sparkle, {std::cos(a) * 22, std::sin(a) * 22}, {22, 22}, 305);
        }
    }));
    ui.PF_StelePiece = R(GameObject::CreateTemplate("PF_StelePiece", [](GameObject& go) {
        auto* particles = go.AddComponent<ParticleManager>();
        particles->m_One_MatSystem = false;
        particles->AddBurst(PopupSprites::White, 10, 0.9f, 1.0f, Color::FromBytes(150, 150, 170))->gravity = 3;
        go.AddComponent<BaseRestore>();
        // i % 2 picks the column and the whole-number i / 2 the row, so the four pieces form a
        // square with corners at 10 to each side: i = 0 is (-10, -10), i = 3 is (10, 10).
        for (int i = 0; i < 4; ++i)
            AddSprite(go.transform(), "Piece", PopupSprites::White, {(i % 2) * 20.0f - 10, (i / 2) * 20.0f - 10}, {12, 12}, 305)
                ->SetColor(Color::FromBytes(150, 150, 170));
    }));
    ui.PF_MoveWarning = R(GameObject::CreateTemplate("PF_MoveWarning", [](GameObject& go) {
        go.AddComponent<BaseRestore>();
        // The object is captured by reference, which holds because the Animator that runs the
        // callback sits on that same object.
        CutSceneClip(go, 1.5f, [&go](float t) {
            // Three full pulses over the clip, between 0.75 and 1.25. The sine is back at 0 for t
            // = 1, so the ring ends at its normal size.
            const float s = 1 + 0.25f * std::sin(t * 6 * engine::kPi);
            go.transform().SetLocalScale({s, s, 1});
        });
        AddSprite(go.transform(), "Ring", PopupSprites::Badge, {0, 0}, {110, 110}, 6)->SetColor(Color(1, 0.2f, 0.2f, 0.5f));
    }));
    ui.PF_Cash_Hammer = R(GameObject::CreateTemplate("PF_Cash_Hammer", [](GameObject& go) {
        engine::UISprite* s = AddSprite(go.transform(), "Hammer", PopupSprites::Hammer, {0, 0}, {150, 150}, 400);
        engine::Ref<GameObject> pic(&s->gameObject());
        CutSceneClip(go, 0.9f, [pic](float t) {
            if (GameObject* p = pic.Get()) {
                // Swings in from the right, strikes at 0.55 s, lifts off.
                const float strike = 0.55f / 0.9f;
                // k climbs from 0 to 1 at the strike (t about 0.61) and falls back to 0 at the
                // end. With k = 1 the picture is at (-300, 150) and turned to -40; with k = 0 it
                // is at the origin and turned to 60.
                const float k = t < strike ? t / strike : 1 - (t - strike) / (1 - strike);
                p->transform().SetLocalPosition({-300 * k, 150 * k, 0});
                p->transform().SetLocalRotationZ(60 - 100 * k);
            }
        });
    }));
    ui.PF_Cash_Bomb = R(GameObject::CreateTemplate("PF_Cash_Bomb", [](GameObject& go) {
        auto* bomb = go.AddComponent<Cash_Bomb>();
        engine::UISprite* s = AddSprite(go.transform(), "m_bomb", PopupSprites::Bomb, {0, 0}, {140, 140}, 400);
        bomb->m_bomb = engine::Ref<GameObject>(&s->gameObject());
        engine::Ref<GameObject> pic(&s->gameObject());
        // This clip's Animator sits on the picture, not on the template's root as with the hammer,
        // so the root's own transform stays free.
        CutSceneClip(s->gameObject(), 1.2f, [pic](float t) {
            if (GameObject* p = pic.Get()) {
                // The bomb falls during the first 0.3 of the clip: y starts at 465, is 265 at t =
                // 0.15 and stays at 65 from t = 0.3.
                const float drop = t < 0.3f ? 1 - t / 0.3f : 0;
                // The trembling begins after the landing and grows with t - 0.3, from nothing to
                // about a tenth of the size at the end. Starting from 0 avoids a jump in scale
                // when the bomb lands.
                const float pulse = t > 0.3f ? 1 + 0.15f * std::sin((t - 0.3f) * 40) * (t - 0.3f) : 1;
                p->transform().SetLocalPosition({0, 65 + 400 * drop, 0});
                p->transform().SetLocalScale({pulse, pulse, 1});
            }
        });
    }));
    ui.PF_Cash_Thunder = R(GameObject::CreateTemplate("PF_Cash_Thunder", [](GameObject& go) {
        engine::UISprite* s = AddSprite(go.transform(), "Bolt", PopupSprites::Lightning, {0, 0}, {160, 160}, 400);
        engine::Ref<engine::UISprite> pic(s);
        CutSceneClip(go, 0.8f, [pic](float t) {
            if (engine::UISprite* p = pic.Get()) {
                // The absolute sine gives five flashes over the clip. Alpha stays between 0.4 and
                // 1, so the bolt never vanishes between them, while the scale grows from 0.6 to
                // 1.2.
                p->SetAlpha(0.4f + 0.6f * std::fabs(std::sin(t * 5 * engine::kPi)));
                const float sc = 0.6f + 0.6f * t;
                p->transform().SetLocalScale({sc, sc, 1});
            }
        });
    }));
}

// Positions below are relative to the bar: the stage number at y 52 ends up at 427 under the root.
// Labels whose text is empty here are kept in fields of the component, while the captions are
// fixed and not kept.
void BuildTopBar(UI_ThreeMatch& ui, engine::Transform& root) {
    GameObject* bar = GameObject::Create("TopBar", &root);
    bar->transform().SetLocalPosition({0, kTopBarY, 0});
    engine::Transform& t = bar->transform();
    AddSprite(t, "Back", PopupSprites::TopBar, {0, 15}, {540, 230}, 1);
    // Stage number and moves, left.
    AddLabel(t, "StageCaption", "Stage", {-195, 75}, 18, 3, Color::FromBytes(230, 210, 255));
    ui.Stage = R(AddLabel(t, "Stage", "", {-195, 52}, 26, 3));
    AddSprite(t, "MoveBadge", PopupSprites::Badge, {-195, -5}, {96, 96}, 2)->SetColor(Color::FromBytes(255, 120, 150));
    AddLabel(t, "MoveCaption", "Moves", {-195, 24}, 16, 4);
    ui.MoveLabel = R(AddLabel(t, "MoveLabel", "", {-195, -12}, 44, 4));
    // Goals, centre right.
    GameObject* goals = GameObject::Create("Goals", &t);
    goals->transform().SetLocalPosition({55, 40, 0});
    goals->transform().SetLocalScale({1.25f, 1.25f, 1});
    // Five goal slots are made up front and start hidden. m_ListGoalItem keeps them from left to
    // right.
    for (int i = 0; i < 5; ++i) {
        GameObject* w = GameObject::Create("Goal" + std::to_string(i), &goals->transform());
        auto* goal = w->AddComponent<GoalItem>();
        // Centres the row on slot 2: x runs from -104 to 104 in steps of 52. The value is stored
        // in the item here, not applied to its transform.
        goal->m_LocalPos = {static_cast<float>(i - 2) * 52, 0, 0};
        w->SetActive(false);
        ui.m_ListGoalItem.emplace_back(goal);
    }
    ui.m_ScoreMission = R(AddLabel(goals->transform(), "m_ScoreMission", "", {0, 0}, 26, 3));
    ui.m_ScoreClearCheck = Obj(AddSprite(goals->transform(), "m_ScoreClearCheck", PopupSprites::Check, {80, 0}, {30, 30}, 4));
    // Score and its gauge, the bottom row of the bar.
    AddLabel(t, "ScoreCaption", "Score", {-110, -50}, 16, 3, Color::FromBytes(230, 210, 255));
    ui.ScoreLabel = R(AddLabel(t, "ScoreLabel", "0", {-110, -72}, 24, 3));
    GameObject* gauge = GameObject::Create("Gauge", &t);
    gauge->transform().SetLocalPosition({95, -66, 0});
    gauge->transform().SetLocalScale({1.3f, 1.3f, 1});
    AddSprite(gauge->transform(), "GaugeBack", PopupSprites::GaugeBack, {0, 0}, {212, 20}, 2, true);
    engine::UISprite* fill = AddSprite(gauge->transform(), "ScoreGauge", PopupSprites::GaugeFill, {0, 0}, {202, 12}, 3);
    // The gauge is drawn by filling a share of the sprite's width, so its size stays fixed and the
    // fill amount carries the progress, starting at 0.
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    ui.ScoreGauge = R(fill);
    // Star positions along the gauge. Counted from the left end of a centred fill 202 wide, they
    // lie at about 35, 65 and 92 percent.
    const float marks[] = {-30, 30, 85};
    // Pointers to the component's fields let one loop fill both sets in step: k = 0 sets
    // Score1_trm and Star1. The rows must keep the same order.
    engine::Ref<GameObject>* trms[] = {&ui.Score1_trm, &ui.Score2_trm, &ui.Score3_trm};
    engine::Ref<GameObject>* stars[] = {&ui.Star1, &ui.Star2, &ui.Star3};
    for (int k = 0; k < 3; ++k) {
        GameObject* mark = GameObject::Create("Score" + std::to_string(k + 1) + "_trm", &gauge->transform());
        mark->transform().SetLocalPosition({marks[k], 4, 0});
        // The dark star stays on beneath the bright one, which is one depth higher and starts
        // hidden. Switching the bright star on is enough to light the mark.
        AddSprite(mark->transform(), "Off", PopupSprites::StarOff, {0, 0}, {26, 26}, 4);
        *stars[k] = Obj(AddSprite(mark->transform(), "Star" + std::to_string(k + 1), PopupSprites::StarOn, {0, 0}, {26, 26}, 5));
        (*stars[k])->SetActive(false);
        *trms[k] = engine::Ref<GameObject>(mark);
    }
    ScreenButton(ui, t, "Pause", PopupSprites::Pause, "", {228, 72}, {56, 56}, 5);
}

void BuildBoosters(UI_ThreeMatch& ui, engine::Transform& root) {
    GameObject* bar = GameObject::Create("BoosterBar", &root);
    bar->transform().SetLocalPosition({0, kBoosterY, 0});
    engine::Transform& t = bar->transform();
    AddSprite(t, "Back", PopupSprites::BottomBar, {0, -20}, {540, 170}, 1);
    // The order fixes which booster each button is: C_Item1 is the hammer, C_Item2 the bomb,
    // C_Item3 the lightning.
    const char* icons[] = {PopupSprites::Hammer, PopupSprites::Bomb, PopupSprites::Lightning};
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 150.0f;
        GameObject* b = ScreenButton(ui, t, "C_Item" + std::to_string(i + 1), icons[i], "", {x, 0}, {80, 80}, 10);
        // Each pass adds one entry to each of the four lists, so index i means the same booster in
        // all of them. A pass that skipped one list would shift its later entries.
        ui.List_CashItemUnLockEffect.push_back(
            Obj(AddSprite(b->transform(), "UnLockEffect", PopupSprites::Sparkle, {-36, 36}, {34, 34}, 13)));
        AddSprite(b->transform(), "CountBack", PopupSprites::Badge, {34, -32}, {34, 34}, 11);
        ui.List_CashItemLabel.push_back(R(AddLabel(b->transform(), "Count", "", {34, -33}, 18, 12)));
        ui.List_CashItemPlus.push_back(Obj(AddSprite(b->transform(), "Plus", PopupSprites::Plus, {34, -32}, {34, 34}, 12)));
        // List_CashItem gets the lock picture, not the button. The lock has the button's size and
        // the highest depth of the group, so it covers the icon, count and plus while it is on.
        ui.List_CashItem.push_back(Obj(AddSprite(b->transform(), "Lock", PopupSprites::Lock, {0, 0}, {80, 80}, 14)));
    }
}
} // namespace

void Build(UI_ThreeMatch& ui) {
    // Comes before the first AddSprite, since the pictures below are named by PopupSprites
    // entries.
    PopupSprites::Register();
    // The widgets all hang below this one object, so switching it off takes the whole screen with
    // it.
    GameObject* root = GameObject::Create("ThreeMatch_Obj", &ui.transform());
    root->AddComponent<engine::UIPanel>()->SetDepth(1);
    ui.ThreeMatch_Obj = engine::Ref<GameObject>(root);
    engine::Transform& t = root->transform();
    // The two points are empty objects that mark heights on the screen. Top_Point at 268 lies just
    // under the top bar's back, which ends at 275.
    GameObject* top = GameObject::Create("Top_Point", &t);
    top->transform().SetLocalPosition({0, 268, 0});
    ui.Top_Point = engine::Ref<GameObject>(top);
    GameObject* bottom = GameObject::Create("Bottom_Point", &t);
    bottom->transform().SetLocalPosition({0, -160, 0});
    ui.Bottom_Point = engine::Ref<GameObject>(bottom);
    BuildTopBar(ui, t);
    BuildBoosters(ui, t);

    // While a booster is aimed the bars are covered; the chosen button is raised above.
    GameObject* block = GameObject::Create("UI_Block", &t);
    block->SetActive(false);
    auto* cover = block->AddComponent<UIBlock>();
    // The two covers are alike, and the name decides which UIBlock field gets the sprite. Renaming
    // "Top_spr" here without changing the comparison below would leave that field unset.
    for (const char* name : {"Top_spr", "Bottom_spr"}) {
        engine::UISprite* s = AddSprite(block->transform(), name, PopupSprites::White, {0, 0}, {540, 480}, 500);
        s->SetColor(Color(0, 0, 0, 0.55f));
        // The collider has the sprite's size, so the darkened area can also catch taps. The two
        // sizes have to change together.
        s->gameObject().AddComponent<engine::BoxCollider2D>()->size = {540, 480};
        (std::string(name) == "Top_spr" ? cover->Top_spr : cover->Bottom_spr) = s;
    }
    ui.UI_Block = engine::Ref<GameObject>(block);
    // Depth 501 is one above the cover, which keeps the hint from being darkened by it.
    engine::Label* jelly = AddLabel(t, "UI_JellyMonText", "Drop the jelly monster on a piece!", {0, -300}, 24, 501);
    jelly->gameObject().SetActive(false);
    ui.UI_JellyMonText = Obj(jelly);

    GameObject* skipRoot = GameObject::Create("BonusSkipRoot", &t);
    skipRoot->transform().SetLocalPosition({0, -760, 0});
    // The scale applies to everything below, the skip button's path included: the 200 by 80 button
    // appears as 140 by 56, and a move of 100 in its own coordinates covers 70.
    skipRoot->transform().SetLocalScale({0.7f, 0.7f, 1});
    GameObject* skip = ScreenButton(ui, skipRoot->transform(), "BonusSkip", PopupSprites::ButtonOrange, "Skip >>",
                                    {BonusSkipButton::kFrom.x, BonusSkipButton::kFrom.y}, {200, 80}, 20);
    skip->AddComponent<BonusSkipButton>();
    skip->SetActive(false);
    ui.BonusSkip = engine::Ref<GameObject>(skip);

    // An empty holder: nothing is placed under it here.
    GameObject* ad = GameObject::Create("ADRewardObj", &t);
    ui.ADRewardObj = engine::Ref<GameObject>(ad);

    // Both debug buttons hang on one parent that starts off, so a single switch shows or hides the
    // pair.
    GameObject* cheat = GameObject::Create("cheatClear", &t);
    ScreenButton(ui, cheat->transform(), "Button_Start", PopupSprites::ButtonBlue, "Restart", {-170, -300}, {150, 50}, 20);
    ScreenButton(ui, cheat->transform(), "Button_End", PopupSprites::ButtonOrange, "Fail", {0, -300}, {150, 50}, 20);
    cheat->SetActive(false);
    ui.cheatClear = engine::Ref<GameObject>(cheat);
    // No line above reads a PF_ field, so the templates can come last.
    BuildTemplates(ui);
}

} // namespace StageScreenLayout
