/*
 * Shows the board's effects using pooled copies of templates. Most effect methods log the call
 * with Record, take an object from the pool under the game field, and play it with a frame index
 * or a tint. The flying effects use tweens instead and do their arrival work in callbacks. Take
 * gives null when the pool or the template is missing, and the callers then show nothing. OnCreate
 * builds the templates, so Prewarm is of use only after it.
 */
#include "effects/EffectManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/EffectTemplates.h"
#include "effects/LineEffect.h"
#include "effects/ParticleManager.h"
#include "effects/RainbowEffect.h"
#include "effects/SignEffect.h"
#include "effects/SprAnimManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "pieces/items/GhostItem.h"
#include "pieces/items/Item.h"

#include <type_traits>


namespace {
constexpr engine::Vec3 kNoPosition{0, 0, 0};
constexpr const char* kBadColour = "여기를 타는건 문제 있음!!";
} // namespace

// None is a valid input and gives white quietly; a value with no case also gives white but logs an
// error, so the caller has a colour to use either way.
engine::Color EffectManager::GetBombTint(ColorType color) {
    switch (color) {
    case ColorType::None: return engine::Color::white();
    case ColorType::RED: return engine::Color::FromBytes(250, 100, 100);
    case ColorType::YELLOW: return engine::Color::FromBytes(200, 200, 50);
    case ColorType::GREEN: return engine::Color::FromBytes(100, 250, 100);
    case ColorType::BLUE: return engine::Color::FromBytes(100, 100, 250);
    case ColorType::PURPLE: return engine::Color::FromBytes(150, 100, 200);
    case ColorType::ORANGE: return engine::Color::FromBytes(250, 150, 50);
    default: break;
    }
    engine::LogError(kBadColour);
    return engine::Color::white();
}

// A separate palette from GetBombTint, used here for the bottle shine and the butterfly: RED is
// 253, 98, 101 instead of 250, 100, 100.
engine::Color EffectManager::GetColor(ColorType color) {
    switch (color) {
    case ColorType::None: return engine::Color::white();
    case ColorType::RED: return engine::Color::FromBytes(253, 98, 101);
    case ColorType::YELLOW: return engine::Color::FromBytes(250, 209, 36);
    case ColorType::GREEN: return engine::Color::FromBytes(89, 223, 40);
    case ColorType::BLUE: return engine::Color::FromBytes(0, 185, 227);
    case ColorType::PURPLE: return engine::Color::FromBytes(243, 97, 239);
    case ColorType::ORANGE: return engine::Color::FromBytes(255, 167, 9);
    default: break;
    }
    engine::LogError(kBadColour);
    return engine::Color::white();
}

// A colour with no case returns false, leaves tint untouched and logs nothing; LineBombEffect then
// keeps the start colour the particle system already has.
bool EffectManager::GetLineBombTint(ColorType color, engine::Color& tint) {
    switch (color) {
    case ColorType::None: tint = engine::Color::white(); return true;
    case ColorType::RED: tint = engine::Color::FromBytes(255, 0, 0); return true;
    case ColorType::YELLOW: tint = engine::Color::FromBytes(255, 235, 4); return true;
    case ColorType::GREEN: tint = engine::Color::FromBytes(0, 255, 0); return true;
    case ColorType::BLUE: tint = engine::Color::FromBytes(0, 0, 255); return true;
    case ColorType::PURPLE: tint = engine::Color::FromBytes(220, 0, 255); return true;
    case ColorType::ORANGE: tint = engine::Color::FromBytes(255, 132, 0); return true;
    default: return false;
    }
}

// The fixed seed repeats the same numbers in each run that makes the same draws. All callers share
// this one source, so an added draw anywhere shifts the ones after it.
engine::RandomSource& EffectManager::LookRandom() {
    static engine::RandomSource source(0x10e5eedULL);
    return source;
}

void EffectManager::OnCreate() { EffectTemplates::Build(*this); }

void EffectManager::Start() { matchMgr = engine::Ref<MatchManager>(MatchManager::Instance()); }

// Asks the pool for 64 objects in all across seven templates, from 20 default pieces down to 2
// signs. A template that is not set is passed over, and without a pool nothing happens.
void EffectManager::Prewarm() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    const std::pair<const Template*, int> warm[] = {
        {&PF_DefaultPiece, 20}, {&PF_LineBombEffect, 20}, {&PF_BlockEffect, 6}, {&PF_ItemChangeEffect, 6},
        {&PF_LineEffect, 6},    {&PF_BombEffect, 4},      {&PF_SignEffect, 2},
    };
    for (const auto& [field, count] : warm)
        if (*field) pool->Reserve(field->Get(), count);
}

engine::Transform* EffectManager::FieldRoot() const {
    // Until Start has stored the manager the current instance is asked instead. With no manager or
    // no field the result is null, and effects are then taken with a null parent.
    MatchManager* match = matchMgr ? matchMgr.Get() : MatchManager::Instance();
    if (match && match->GameField) return &match->GameField->transform();
    return nullptr;
}

template <class T>
T* EffectManager::Take(const Template& original, engine::Transform* parent) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || !original) return nullptr;
    // The choice is made at compile time: a plain GameObject comes from the untyped GetObject, and
    // any other T from the typed one, which is never instantiated for GameObject.
    if constexpr (std::is_same_v<T, engine::GameObject>) return pool->GetObject(original.Get(), parent);
    else return pool->GetObject<T>(original.Get(), parent);
}

// The object is returned after Play so that a caller can go on working with it; null means nothing
// was taken.
ParticleManager* EffectManager::PlayFrame(const Template& original, engine::Vec3 position, int index) {
    ParticleManager* pm = Take<ParticleManager>(original, FieldRoot());
    if (pm) pm->Play(position, index, kDepth);
    return pm;
}

ParticleManager* EffectManager::PlayTint(const Template& original, engine::Vec3 position, engine::Color color) {
    ParticleManager* pm = Take<ParticleManager>(original, FieldRoot());
    if (pm) pm->Play(position, color, kDepth);
    return pm;
}

namespace {
// Frames count from 0, so the colour with value 1 uses frame 0. A colour with value 0 gives -1,
// which is passed to Play as it is.
int Frame(ColorType c) { return static_cast<int>(c) - 1; }

// The target's pulse when something lands on it: to 1.5 and back in 0.1 s each.
void Pulse(engine::Transform& t) {
    engine::Tweens::Sequence()
        .Append(engine::DOScale(t, EffectManager::kPulseScale, EffectManager::kPulseTime))
        .Append(engine::DOScale(t, 1.0f, EffectManager::kPulseTime))
        .SetTarget(&t);
}

void ReturnToPool(engine::GameObject& go) {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&go);
}
} // namespace

void EffectManager::PieceEffect(engine::Vec3 p, ColorType c) {
    Record("PieceEffect", p, static_cast<int>(c));
    PlayFrame(PF_DefaultPiece, p, Frame(c));
}
// Looks the same as PieceEffect; only the recorded name tells the two apart.
void EffectManager::BrustEffect(engine::Vec3 p, ColorType c) {
    Record("BrustEffect", p, static_cast<int>(c));
    PlayFrame(PF_DefaultPiece, p, Frame(c));
}
// Recorded only; nothing is drawn.
void EffectManager::BrustEffet_NotPiece(engine::Vec3 p, ColorType c) {
    Record("BrustEffet_NotPiece", p, static_cast<int>(c));
}

void EffectManager::BombEffect(engine::Vec3 p, ColorType c) {
    Record("BombEffect", p, static_cast<int>(c));
    PlayTint(PF_BombEffect, p, GetBombTint(c));
}

// Two layers at the same spot: the first chooses its frame by colour, the second is tinted.
void EffectManager::TimeBombEffect(engine::Vec3 p, ColorType c) {
    Record("TimeBombEffect", p, static_cast<int>(c));
    PlayFrame(PF_TimeBombEffect, p, Frame(c));
    PlayTint(PF_TimeBombEffect2, p, GetBombTint(c));
}

void EffectManager::LineBombEffect(engine::Vec3 p, ColorType c) {
    Record("LineBombEffect", p, static_cast<int>(c));
    ParticleManager* pm = Take<ParticleManager>(PF_LineBombEffect, FieldRoot());
    if (!pm) return;
    engine::Color tint;
    // The colour is set before Play so that it applies from the first particles on. Only the first
    // system in the list is tinted; the others keep their own colours.
    if (GetLineBombTint(c, tint) && !pm->m_ListParticle.empty() && pm->m_ListParticle.front())
        pm->m_ListParticle.front()->startColor = tint;
    pm->Play(p, 0, kDepth);
}

ParticleManager* EffectManager::BottleShine(engine::Vec3 p, ColorType c) {
    Record("BottleShine", p, static_cast<int>(c));
    return PlayTint(PF_BottleShine, p, GetColor(c));
}

void EffectManager::ButterflyEffect(engine::Transform* parent, ColorType c) {
    Record("ButterflyEffect", parent ? parent->position() : kNoPosition, static_cast<int>(c));
    // Played at the origin first, then hung on the parent with a zero offset so that it moves
    // along with it. Without a parent it stays at the origin.
    ParticleManager* pm = PlayTint(PF_ButterflyEffect, kNoPosition, GetColor(c));
    if (!pm || !parent) return;
    pm->transform().SetParent(parent);
    pm->transform().SetLocalPosition({0, 0, 0});
}

void EffectManager::PounderEffect(engine::Vec3 p, ColorType c) { Record("PounderEffect", p, static_cast<int>(c)); }

// Writes one method per use. #Name turns the method's name into the recorded text, -1 is recorded
// where other effects give a colour or index, and the frame is 0.
#define M3_PLAIN_EFFECT(Name, Field)                                                                        \
    void EffectManager::Name(engine::Vec3 p) {                                                              \
        Record(#Name, p, -1);                                                                               \
        PlayFrame(Field, p, 0);                                                                             \
    }
// Method and template are given separately because their spellings can differ: RainbowX2Effect
// plays PF_RainBowX2Effect.
M3_PLAIN_EFFECT(BombBigEffect, PF_BombBigEffect)
M3_PLAIN_EFFECT(BigBrustEffect, PF_BigBrustEffect)
M3_PLAIN_EFFECT(BonusBombEffect, PF_BonusBombEffect)
M3_PLAIN_EFFECT(CashItemEffect, PF_CashItemEffect)
M3_PLAIN_EFFECT(HammerEffect, PF_HammerEffect)
M3_PLAIN_EFFECT(RainbowCircle, PF_RainbowCircle)
M3_PLAIN_EFFECT(RainbowX2Effect, PF_RainBowX2Effect)
M3_PLAIN_EFFECT(ItemChangeEffect, PF_ItemChangeEffect)
M3_PLAIN_EFFECT(BlockEffect, PF_BlockEffect)
M3_PLAIN_EFFECT(JamEffect, PF_JamEffect)
M3_PLAIN_EFFECT(MagicColorEffect, PF_MagicColorEffect)
M3_PLAIN_EFFECT(GemvarTreeEffect, PF_GemvarTreeEffect)
M3_PLAIN_EFFECT(IceCreamCreaterEffect, PF_IceCreamCreaterEffect)
M3_PLAIN_EFFECT(SpiralEffect, PF_SpiralEffect)
M3_PLAIN_EFFECT(DonutEffect, PF_DonutEffect)
M3_PLAIN_EFFECT(SmokeEffect, PF_SmokeEffect)
M3_PLAIN_EFFECT(BigShotEffect, PF_BigShotEffect)
#undef M3_PLAIN_EFFECT

void EffectManager::RainbowCrash(engine::Vec3 p) {
    Record("RainbowCrash", p, -1);
    if (PF_RainbowCrash) PlayFrame(PF_RainbowCrash, p, 0);
}

void EffectManager::ChameleonEffect(engine::Vec3 p) {
    Record("ChameleonEffect", p, -1);
    // This template is taken as a SprAnimManager, not a ParticleManager, so it cannot go through
    // PlayFrame.
    if (SprAnimManager* anim = Take<SprAnimManager>(PF_ChameleonEffect, FieldRoot())) anim->Play(p);
}

void EffectManager::SwitchEffect(engine::Vec3 p) { Record("SwitchEffect", p, -1); }

// The same pattern with an index from the caller, which is both recorded and handed to Play
// unchanged as the frame.
#define M3_INDEXED_EFFECT(Name, Field)                                                                      \
    void EffectManager::Name(engine::Vec3 p, int i) {                                                       \
        Record(#Name, p, i);                                                                                \
        PlayFrame(Field, p, i);                                                                             \
    }
// The second argument may be any expression that names a template: BreadEffect and BreadEffect1
// use elements 0 and 1 of one array.
M3_INDEXED_EFFECT(WaferEffect, PF_WaferEffect)
M3_INDEXED_EFFECT(LollyCageEffect, PF_LollyCageEffect)
M3_INDEXED_EFFECT(LollyCageEffect2, PF_LollyCageEffect2)
M3_INDEXED_EFFECT(IceCageEffect, PF_IceCageEffect)
M3_INDEXED_EFFECT(BreadEffect, PF_BreadEffect[0])
M3_INDEXED_EFFECT(BreadEffect1, PF_BreadEffect[1])
M3_INDEXED_EFFECT(CrackerEffect, PF_CrackerEffect)
M3_INDEXED_EFFECT(SteleHideEffect, PF_SteleHideEffect)
M3_INDEXED_EFFECT(CakeEffect, PF_CakeEffect)
M3_INDEXED_EFFECT(IceCreamEffect, PF_IceCreamEffect)
M3_INDEXED_EFFECT(S_TreeEffect, PF_S_TreeEffect)
M3_INDEXED_EFFECT(BottleEffect, PF_BottleEffect)
M3_INDEXED_EFFECT(BottleEffect2, PF_BottleEffect2)
#undef M3_INDEXED_EFFECT

void EffectManager::SignEffect(engine::SpriteRenderer* spriteRenderer, float brightness, float time) {
    // Must come before Record, which reads the renderer's position.
    if (!spriteRenderer) return;
    Record("SignEffect", spriteRenderer->transform().position(), -1);
    // The leading :: names the class; inside EffectManager the bare name would mean this method.
    if (::SignEffect* sign = Take<::SignEffect>(PF_SignEffect, FieldRoot())) sign->Play(spriteRenderer, brightness, time);
}

void EffectManager::Fly(engine::GameObject& flyer, engine::Transform& parent, engine::Vec3 to, float time,
                        std::function<void()> arrive) {
    // Scale and position are set afresh because a pooled object may still have those of its last
    // use. The end point is a fixed position, so a target that moves during the flight is not
    // followed; arrive runs once the move is done.
    engine::Transform& t = flyer.transform();
    t.SetLocalScale({1, 1, 1});
    t.SetPosition(parent.position());
    engine::Tweens::Sequence().Append(engine::DOMove(t, to, time)).AppendCallback(std::move(arrive)).SetTarget(&t);
}

// The owl's own look is not drawn yet; its flight time and its arrival on the target are kept.
void EffectManager::OwlEffect(engine::Transform* parent, Board* target, float time) {
    // A cell without a piece, or a missing parent, cancels the whole effect, including the arrival
    // on the cell.
    if (!target || !target->m_Item || !parent) return;
    Record("OwlEffect", parent->position(), -1);
    engine::GameObject* ghost = Take<engine::GameObject>(PF_GhostBombEffect, parent);
    if (!ghost) return;
    for (engine::Transform* child : ghost->transform().children()) {
        if (auto* anim = child->gameObject().GetComponent<engine::SpriteAnimation>()) {
            // A ghost from the pool may have played before, so each child animation is enabled and
            // rewound before it starts.
            anim->SetEnabled(true);
            anim->ResetToBeginning();
            anim->Play();
        }
    }
    engine::Ref<engine::GameObject> flyer(ghost);
    Fly(*ghost, *parent, target->m_Item->transform().position(), time, [flyer] {
        if (flyer) ReturnToPool(*flyer);
    });
    // The arrival is the game's, kept by the cell: it comes even when the flying ghost went
    // away with the piece it started from.
    engine::Ref<Board> cell(target);
    // The delay equals the flight time, so this falls together with the landing. The piece is
    // looked up only now: whichever one is in the cell by then pulses, and OwlArrival is called
    // even if the cell has become empty.
    engine::Tweens::Delay(time, [cell] {
        Board* b = cell.Get();
        if (!b) return;
        if (Item* piece = b->m_Item.Get()) Pulse(piece->transform());
        GhostItem::OwlArrival(b);
    }).SetTarget(target);
}

void EffectManager::RainbowEffect(engine::Transform* parent, Item* target, float time) {
    if (!target || !parent) return;
    Record("RainbowEffect", parent->position(), -1);
    engine::GameObject* star = Take<engine::GameObject>(PF_RainbowEffect, parent);
    if (!star) return;
    engine::Ref<engine::GameObject> flyer(star);
    engine::Ref<Item> piece(target);
    engine::Ref<EffectManager> self(this);
    // Here the arrival hangs on the flight itself, and each captured Ref is tested when it lands.
    // If the piece has gone there is no pulse and no item change effect, but the star still
    // returns to the pool.
    Fly(*star, *parent, target->transform().position(), time, [flyer, piece, self] {
        if (Item* p = piece.Get()) {
            Pulse(p->transform());
            if (self) self->ItemChangeEffect(p->transform().position());
        }
        if (flyer) ReturnToPool(*flyer);
    });
}

// These getters only take an object from the pool and put it under the field. Nothing is recorded
// or started, so the caller has to play the result, after checking it for null.
LineEffect* EffectManager::GetLineEffect() { return Take<LineEffect>(PF_LineEffect, FieldRoot()); }
::RainbowEffect* EffectManager::GetLightningEffect() { return Take<::RainbowEffect>(PF_LightningEffect, FieldRoot()); }
::RainbowEffect* EffectManager::GetRainbowEffect() { return Take<::RainbowEffect>(PF_RainbowEffect, FieldRoot()); }
ParticleManager* EffectManager::GetLightningEffect2() { return Take<ParticleManager>(PF_LightningEffect2, FieldRoot()); }
