/*
 * Runs the gift box from its assembly to the piece it pays out. Build puts the parts together once
 * and ends in Init, which later stages call again. A tap comes in through
 * UI_ThreeMatch::ButtonClick to OnClickBox; the ad's result goes to EndAdCallback, then
 * BoxOpenAnimation starts the clip whose event calls RewardAnimation. That draws the reward, asks
 * the board for a cell and starts PlayReward, while ItemEffect aims the icon at the cell the board
 * names. CanUse guards the tap, Visible the pop-in, and rewarding_ covers the time from the
 * opening to the board's move.
 */
#include "ui/ingame/UI_ADPresent.h"

#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/EnhancedAnimationSequences.h"
#include "effects/ParticleManager.h"
#include "effects/Rocking.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/TableDataManager.h"
#include "shell/tables/ADPresentData.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kBoxAt{212, -292}; // beside the board, over the booster bar
constexpr float kBoxSize = 76;
constexpr int kDepth = 40;
constexpr float kOpenClip = 0.6f;   // the opening clip; its event gives the reward
constexpr float kRewardAt = 0.35f;
constexpr float kFlight = 0.6f;     // the icon's flight to its cell
constexpr float kLanding = 0.3f;    // the icon rests on the cell before the piece appears

// A handle whose object is gone is skipped, so the lists below need no tidying when a part is
// destroyed.
void Show(const engine::Ref<GameObject>& r, bool on) {
    if (GameObject* go = r.Get()) go->SetActive(on);
}

void ShowAll(const std::vector<engine::Ref<GameObject>>& list, bool on) {
    for (const auto& r : list) Show(r, on);
}

// The opened box and the reward icons ("item_0{c}_line_x", "item_butterfly{c}_01", ...) in
// the piece colours; the plain ones come with the stage screen's pictures.
void RegisterSprites() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    EndIcons::Register();
    // The opened box stands for the whole set: once its name is known, a second Build registers
    // none of these pictures again.
    if (lib.Has(UI_ADPresent::OpenBoxSpriteName)) return;
    lib.Register(UI_ADPresent::OpenBoxSpriteName, 64, 64, [](SpritePainter& p) {
        using Shape = SpritePainter::Shape;
        p.Fill(Shape::RoundedRect(8, 30, 48, 28, 4), engine::Color::FromBytes(230, 70, 90));
        p.Fill(Shape::RoundedRect(28, 30, 8, 28, 2), engine::Color::FromBytes(255, 215, 70));
        p.Fill(Shape::RoundedRect(2, 6, 56, 12, 4), engine::Color::FromBytes(245, 100, 120));
        p.Fill(Shape::Circle({32, 26}, 9), engine::Color::FromBytes(255, 250, 200));
    });
    // Six colours by five kinds make 30 pictures. The rainbow is left out because its name carries
    // no colour.
    for (int c = 1; c <= 6; ++c) {
        const engine::Color tint = EffectManager::GetColor(static_cast<ColorType>(c));
        for (const ItemType kind : {ItemType::Butterfly, ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C, ItemType::Bomb}) {
            std::string name = UI_ADPresent::GetItemString(kind, static_cast<ColorType>(c));
            // RewardAnimation lowers its names in the same way before SetSprite, so the two must
            // stay in step: colour 3 with Line_X gives "item_03_Line_X", registered as
            // "item_03_line_x". The unsigned char matters because tolower is undefined for
            // negative values.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // The tint and the kind are captured by value, so the painter does not depend on loop
            // variables that are gone by the time it draws.
            lib.Register(name, 64, 64, [tint, kind](SpritePainter& p) {
                using Shape = SpritePainter::Shape;
                const engine::Color white = engine::Color::FromBytes(255, 255, 255, 230);
                p.Fill(Shape::Circle({32, 32}, 26), tint);
                switch (kind) {
                case ItemType::Line_X: p.FillRoundedRect(8, 28, 48, 8, 3, white); break;
                case ItemType::Line_Y: p.FillRoundedRect(28, 8, 8, 48, 3, white); break;
                case ItemType::Line_C:
                    p.FillRoundedRect(8, 28, 48, 8, 3, white);
                    p.FillRoundedRect(28, 8, 8, 48, 3, white);
                    break;
                case ItemType::Bomb: p.Stroke(Shape::Circle({32, 32}, 16), 5, white); break;
                default: // butterfly wings
                    p.Fill(Shape::Ellipse({20, 28}, 10, 14), white);
                    p.Fill(Shape::Ellipse({44, 28}, 10, 14), white);
                    break;
                }
            });
        }
    }
}

// The box's clip: shut, then the opening, whose event hands out the reward.
void BuildOpeningClip(GameObject& box) {
    // Two states joined by one flag: BoxOpenAnimation sets it to leave Idle, and RewardAnimation
    // clears it so that Open can lead back for the next stage.
    auto* ani = box.AddComponent<engine::Animator>();
    ani->keepStateOnDisable = true;
    ani->AddState({"Idle", 1, true});
    engine::AnimatorState open;
    open.name = "Open";
    open.length = kOpenClip;
    // The event's name must equal the one BoxOpenAnimation gives to SetEventHandler, or the box
    // opens without paying out.
    open.events = {{kRewardAt, "RewardAnimation", 0}};
    // The glow behind the box (child 1) swells as the lid comes off; Init hides it again.
    engine::Ref<GameObject> me(&box);
    open.onUpdate = [me](float progress) {
        GameObject* b = me.Get();
        if (!b || b->transform().childCount() < 2) return;
        engine::Transform* glow = b->transform().GetChild(1);
        glow->gameObject().SetActive(true);
        // The scale runs from 0.6 at the start through 0.9 halfway to 1.2 at the end of the clip.
        const float s = 0.6f + 0.6f * progress;
        glow->SetLocalScale({s, s, 1});
    };
    ani->AddState(open);
    ani->AddBool(UI_ADPresent::BoxOpenAnimKey);
    ani->AddTransition({"Idle", "Open", {{UI_ADPresent::BoxOpenAnimKey, true}}});
    // The flag is already clear when the clip ends, since the reward event falls inside Open and
    // its handler clears it.
    ani->AddTransition({"Open", "Idle", {{UI_ADPresent::BoxOpenAnimKey, false}}, true, 1});
}

// Makes a holder that starts switched off. The returned system sits below that holder, which is
// why Init and RewardAnimation switch the system's parent and not the system itself.
engine::ParticleSystem* Burst(engine::Transform& parent, const char* name, int count, float speed) {
    GameObject* go = GameObject::Create(name, &parent);
    engine::ParticleSystem* ps = go->AddComponent<ParticleManager>()->AddBurst(PopupSprites::Sparkle, count, 0.6f, speed);
    go->SetActive(false);
    return ps;
}
} // namespace

UI_ADPresent* UI_ADPresent::Build(GameObject& box) {
    RegisterSprites();
    // The box stays inactive while it is put together and is switched on only just before Init, so
    // no component runs on a half-built box.
    box.SetActive(false);
    box.SetName(ButtonName); // the stage screen's buttons are dispatched by name
    box.transform().SetLocalPosition({kBoxAt.x, kBoxAt.y, 0});
    auto* self = box.AddComponent<UI_ADPresent>();
    auto* picture = box.AddComponent<engine::UISprite>(CloseBoxSpriteName);
    picture->SetSize(kBoxSize, kBoxSize);
    picture->SetDepth(kDepth);
    box.AddComponent<engine::BoxCollider2D>()->size = {kBoxSize, kBoxSize};
    auto* button = box.AddComponent<engine::Button>();
    button->SetTintTarget(picture);
    engine::Ref<GameObject> me(&box);
    // The click goes through the screen's dispatcher and not straight to OnClickBox, because the
    // check that the board is waiting is made there. The handle makes a click on a destroyed box
    // do nothing.
    button->onClick.Add([me] {
        if (GameObject* clicked = me.Get())
            if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->ButtonClick(clicked);
    });
    auto* popIn = box.AddComponent<engine::TweenScale>();
    popIn->from = {0, 0, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.3f;
    // Left off until AppearADRewardBox rewinds it and switches it on.
    popIn->SetEnabled(false);
    BuildOpeningClip(box);
    auto* rocking = box.AddComponent<Rocking>();
    rocking->IsLoop = true;
    rocking->RotateZ_Max = 8;
    rocking->RotateZ_Min = -8;
    rocking->DelayTime = 0.8f;
    rocking->RepeatTime = 0.25f;
    self->cover = engine::Ref<Rocking>(rocking);

    // Child 0: the "AD" badge, hidden while the box opens. Child 1: the glow behind the box.
    engine::Label* badge = PopupWidgets::AddLabel(box.transform(), "AD", "AD", {0, -44}, 20, kDepth + 1);
    // In both lists on purpose: Init shows the badge for a new stage, and the opening hides it.
    self->HideObjects.emplace_back(&badge->gameObject());
    self->ActiveObjectList.emplace_back(&badge->gameObject());
    // Has to be the second child made, after the badge: the opening clip and Init reach it by
    // index 1, and Init finds the shine as its first child.
    GameObject* glow = GameObject::Create("Glow", &box.transform());
    PopupWidgets::AddSprite(glow->transform(), "Shine", PopupSprites::Sparkle, {0, 0}, {130, 130}, kDepth - 1);
    self->_Effect = engine::Ref<engine::ParticleSystem>(Burst(box.transform(), "_Effect", 14, 160));
    self->_Effect2 = engine::Ref<engine::ParticleSystem>(Burst(box.transform(), "_Effect2", 8, 90));

    // The flying icon sits beside the box (not under it: the box rocks).
    engine::Transform* screen = box.transform().parent();
    // The rainbow picture only fills the sprite until RewardAnimation sets the drawn one. A box
    // without a parent carries the icon itself.
    engine::UISprite* icon = PopupWidgets::AddSprite(screen ? *screen : box.transform(), "MoveItem0", "item_rainbow",
                                                     kBoxAt, {64, 64}, kDepth + 2);
    auto* flight = icon->gameObject().AddComponent<engine::TweenPosition>();
    flight->from = {kBoxAt.x, kBoxAt.y, 0};
    // Start and target are the same until ItemEffect sets the target, so a flight for which no
    // cell was named stays at the box.
    flight->to = flight->from;
    flight->duration = kFlight;
    flight->SetEnabled(false);
    self->MoveItems.emplace_back(flight);
    // Listed here for Init and in HideObjects for the end of the flight, so the icon is out of
    // sight both before and after its one trip.
    self->DeactiveObjectList.emplace_back(&icon->gameObject());
    self->HideObjects.emplace_back(&icon->gameObject());

    // The reward animation: the icon flies to its cell and rests there; the board makes the
    // piece when it has played.
    auto* sequence = GameObject::Create("ClickAnimation", &box.transform())->AddComponent<EnhancedAnimationSequences>();
    EnhancedAnimationSequences::SequenceEvent fly;
    fly.Action = std::make_shared<EnhancedAnimationSequences::CustomEvent>();
    engine::Ref<engine::TweenPosition> flying(flight);
    fly.Action->Bind(flight, "PlayForward", [flying](const EnhancedAnimationSequences::CustomEventArg&) {
        if (engine::TweenPosition* t = flying.Get()) {
            // Rewound first, since the tween still stands at its end from the last stage's flight.
            t->ResetToBeginning();
            t->PlayForward();
        }
    });
    // 0.6 s of flight and 0.3 s of rest make 0.9 s. RewardAnimation passes the sequence's whole
    // delay to the board, so changing either constant also moves the moment the piece appears.
    fly.Duration = kFlight + kLanding;
    sequence->Animations = {fly};
    self->ClickAnimation = engine::Ref<EnhancedAnimationSequences>(sequence);

    box.SetActive(true);
    self->Init();
    return self;
}

void UI_ADPresent::Init() {
    CanUse = true;
    rewarding_ = false;
    ShowAll(DeactiveObjectList, false);
    ShowAll(ActiveObjectList, true);
    if (Rocking* r = cover.Get()) r->Enable();
    if (auto* picture = GetComponent<engine::UISprite>()) picture->SetSprite(CloseBoxSpriteName);
    if (auto* button = GetComponent<engine::Button>()) button->SetIsEnabled(true);
    if (!MoveItems.empty())
        if (engine::TweenPosition* first = MoveItems.front().Get()) first->transform().SetLocalScale({1, 1, 1});
    // The glow was left switched on by the opening clip; it is hidden here and its shine set back
    // to white.
    if (engine::Transform* child = transform().childCount() > 1 ? transform().GetChild(1) : nullptr) {
        if (child->childCount() > 0)
            if (auto* s = child->GetChild(0)->gameObject().GetComponent<engine::UISprite>()) s->SetColor(engine::Color::white());
        child->gameObject().SetActive(false);
    }
    // Scale zero keeps the box out of sight while its object stays active; the pop-in later brings
    // it to 1.
    transform().SetLocalScale({0, 0, 1});
    for (const auto* e : {&_Effect, &_Effect2})
        if (engine::ParticleSystem* ps = e->Get()) ps->gameObject().transform().parent()->gameObject().SetActive(false);
    Visible = false;
}

void UI_ADPresent::AppearADRewardBox() {
    if (Visible) return;
    Visible = true;
    if (auto* picture = GetComponent<engine::UISprite>()) picture->SetSprite(CloseBoxSpriteName);
    // The tween grows the box from 0 to 1 in 0.3 s. Without the rewind, a second stage would start
    // from the end of the first pop-in.
    if (auto* popIn = GetComponent<engine::TweenScale>()) {
        popIn->ResetToBeginning();
        popIn->SetEnabled(true);
    }
}

void UI_ADPresent::OnClickBox() {
    if (!CanUse) return;
    // Locked before the ad is asked for. If the lock came after the call, a result delivered
    // during the call would have its unlocking overwritten.
    CanUse = false;
    // The ad can outlast the stage screen, so the callback holds a handle and drops the result if
    // the box is gone.
    const engine::Ref<UI_ADPresent> self(this);
    const auto ended = [self](bool success) {
        if (UI_ADPresent* me = self.Get()) me->EndAdCallback(success);
    };
    // False means that no ad was started, so the lock is taken back here and not in EndAdCallback.
    if (!AdManager::Instance()->Ad_Show(ended, nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "rewardbox"))
        CanUse = true;
}

void UI_ADPresent::EndAdCallback(bool _isSuccess) {
    // The lock is kept on success: CanUse stays clear until Init, which limits the box to one
    // reward a stage.
    if (_isSuccess) BoxOpenAnimation();
    else CanUse = true;
}

void UI_ADPresent::BoxOpenAnimation() {
    // Set before the clip starts and cleared at the end of PlayReward, so IsRewarding also covers
    // the part of the clip before the reward is drawn.
    rewarding_ = true;
    ShowAll(HideObjects, false);
    if (auto* ani = GetComponent<engine::Animator>()) {
        // The handler is in place before the flag starts the clip, so the event finds it.
        ani->SetEventHandler("RewardAnimation", [this](int) { RewardAnimation(); });
        ani->SetBool(BoxOpenAnimKey, true);
    }
}

void UI_ADPresent::RewardAnimation() {
    SoundManager::Instance()->PlayEffect("4m");
    if (auto* ani = GetComponent<engine::Animator>()) ani->SetBool(BoxOpenAnimKey, false);
    if (auto* picture = GetComponent<engine::UISprite>()) picture->SetSprite(OpenBoxSpriteName);
    for (const auto* e : {&_Effect, &_Effect2})
        if (engine::ParticleSystem* ps = e->Get()) {
            ps->gameObject().transform().parent()->gameObject().SetActive(true);
            ps->Play();
        }
    if (auto* button = GetComponent<engine::Button>()) button->SetIsEnabled(false);
    // This also hides the flying icon, which is in the list; the loop below switches it on again,
    // so the order matters.
    ShowAll(HideObjects, false);

    // Kind and colour are drawn once and used twice, for the icon's picture and for the board's
    // request, so the piece that appears matches the icon that flew.
    const ItemType kind = GetItemType();
    const ColorType colour = GetAppearColorType();
    for (size_t i = 0; i < MoveItems.size(); ++i) {
        engine::TweenPosition* item = MoveItems[i].Get();
        if (!item) continue;
        // One icon flies for one reward; further entries are switched off and keep their picture.
        item->gameObject().SetActive(i == 0);
        if (i != 0) continue;
        std::string sprite = GetItemString(kind, colour);
        std::transform(sprite.begin(), sprite.end(), sprite.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (auto* s = item->gameObject().GetComponent<engine::UISprite>()) s->SetSprite(sprite);
    }
    EnhancedAnimationSequences* sequence = ClickAnimation.Get();
    // Without a sequence the delay is 0 and the board need not wait for a flight.
    const float delay = sequence ? sequence->GetAllDelay() : 0;
    if (MatchManager* match = MatchManager::Instance()) {
        const engine::Ref<UI_ADPresent> self(this);
        // Asked before PlayReward starts, so a cell handed back during this call has become the
        // tween's target by the time the flight begins.
        match->AD_BonusItem(
            [self](std::vector<Vec3> positions) {
                if (UI_ADPresent* me = self.Get()) me->ItemEffect(positions);
            },
            delay, {kind}, {colour});
    }
    StartRoutine(PlayReward());
}

engine::Routine UI_ADPresent::PlayReward() {
    if (EnhancedAnimationSequences* sequence = ClickAnimation.Get()) {
        // Runs when the sequence is over: the icon gets its plain scale back and is hidden.
        const auto landed = [this] {
            if (!MoveItems.empty())
                if (engine::TweenPosition* first = MoveItems.front().Get()) first->transform().SetLocalScale({1, 1, 1});
            ShowAll(HideObjects, false);
        };
        co_await sequence->RunAnimation(landed);
    }
    // The board makes the piece and goes on matching.
    const auto boardTookIt = [] {
        const MatchManager* match = MatchManager::Instance();
        // A missing manager counts as done, or the wait would not end after the board is gone.
        return !match || match->m_StepType != StepType::Wait;
    };
    co_await engine::WaitUntil(boardTookIt);
    rewarding_ = false;
}

void UI_ADPresent::ItemEffect(const std::vector<Vec3>& boardPositions) {
    const UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    for (size_t i = 0; i < boardPositions.size(); ++i) {
        engine::TweenPosition* item = i < MoveItems.size() ? MoveItems[i].Get() : nullptr;
        // Build makes one icon, so a second position is logged and skipped while the first still
        // gets its flight.
        if (i >= MoveItems.size()) {
            engine::LogError("MoveItems Not contain  : " + std::to_string(i));
            continue;
        }
        if (!item) continue;
        // The board gives positions in the match camera's world and the icon lives in the UI
        // camera's, hence the conversion. Without the screen the position is used as it is.
        const Vec3 world = ui ? ui->BoardToUI(boardPositions[i], false) : boardPositions[i];
        // The tween moves the icon in its parent's space.
        const engine::Transform* parent = item->transform().parent();
        Vec3 to = parent ? parent->InverseTransformPoint(world) : world;
        // The z of the start is kept, so the flight changes only x and y.
        to.z = item->from.z;
        item->to = to;
    }
}

// Serves the back key as well: it takes the top popup off and sets the match to Playing again.
void UI_ADPresent::OnClickSkip() {
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Pop();
    if (MatchManager* match = MatchManager::Instance()) match->SetMatchState(MatchState::Playing);
}

ItemType UI_ADPresent::GetItemType() const {
    const int total = ADPresentData::total_prob;
    // A total of 0 or less would give an empty range; 1 in its place makes the roll 0, and the
    // table lookup then decides.
    const int r = engine::Random::Range(0, total > 0 ? total : 1);
    const TableDataManager* tables = TableDataManager::Instance();
    if (const ADPresentData* row = tables ? tables->GetADPresent(r) : nullptr) return row->item_type;
    // A watched ad always pays: a broken table gives the plainest special piece.
    engine::LogError("UI_ADPresent: the ad-present table has no row for " + std::to_string(r) + "; a line piece instead");
    return ItemType::Line_X;
}

ColorType UI_ADPresent::GetAppearColorType() const {
    const MatchManager* match = MatchManager::Instance();
    if (!match || match->m_AppearColor.empty()) {
        engine::LogError("UI_ADPresent: the stage has no colours; a random one instead");
        return ColorType::Rnd;
    }
    const auto& colours = match->m_AppearColor;
    // Every entry has the same chance, so a colour listed twice would come up twice as often.
    return colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))];
}

std::string UI_ADPresent::GetItemString(ItemType item_type, ColorType color_type) {
    // The enum's number goes into the name: colour 3 gives "item_butterfly3_01" for a butterfly
    // and "item_03_Bomb" for a bomb. RegisterSprites and RewardAnimation both take names from
    // here, so a change reaches the two together.
    const std::string c = std::to_string(static_cast<int>(color_type));
    switch (item_type) {
    case ItemType::Butterfly: return "item_butterfly" + c + "_01";
    case ItemType::Line_X: return "item_0" + c + "_Line_X";
    case ItemType::Line_Y: return "item_0" + c + "_Line_Y";
    case ItemType::Line_C: return "item_0" + c + "_Line_C";
    case ItemType::Bomb: return "item_0" + c + "_Bomb";
    case ItemType::Rainbow: return "item_rainbow";
    default: return "";
    }
}
