#include "effects/EffectManager.h"

#include "effects/LineEffect.h"
#include "effects/ParticleManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "board/Board.h"
#include "pieces/items/GhostItem.h"


namespace {
constexpr engine::Vec3 kNoPosition{0, 0, 0};
constexpr const char* kBadColour = "여기를 타는건 문제 있음!!";
} // namespace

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

engine::Color EffectManager::GetColor(ColorType color) const {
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

void EffectManager::PieceEffect(engine::Vec3 p, ColorType c) { Record("PieceEffect", p, static_cast<int>(c)); }
void EffectManager::BrustEffect(engine::Vec3 p, ColorType c) { Record("BrustEffect", p, static_cast<int>(c)); }
void EffectManager::BrustEffet_NotPiece(engine::Vec3 p, ColorType c) {
    Record("BrustEffet_NotPiece", p, static_cast<int>(c));
}

void EffectManager::BombEffect(engine::Vec3 p, ColorType c) {
    GetBombTint(c);
    Record("BombEffect", p, static_cast<int>(c));
}

void EffectManager::TimeBombEffect(engine::Vec3 p, ColorType c) {
    GetBombTint(c);
    Record("TimeBombEffect", p, static_cast<int>(c));
}

void EffectManager::LineBombEffect(engine::Vec3 p, ColorType c) { Record("LineBombEffect", p, static_cast<int>(c)); }

ParticleManager* EffectManager::BottleShine(engine::Vec3 p, ColorType c) {
    Record("BottleShine", p, static_cast<int>(c));
    // One shared stand-in until the pooled template exists; the bottle cage only keeps it.
    if (!bottleShineObj_) {
        engine::GameObject* go = engine::GameObject::Create("PF_BottleShine", &transform());
        go->AddComponent<ParticleManager>()->AddBurst("ui_sparkle", 8, 0.6f, 0.8f);
        bottleShineObj_ = engine::Ref<engine::GameObject>(go);
    }
    bottleShineObj_->SetActive(true); // back from the pool after its last shine
    auto* shine = bottleShineObj_->GetComponent<ParticleManager>();
    shine->Play(p, GetColor(c), -2.0f);
    return shine;
}

void EffectManager::ButterflyEffect(engine::Transform* parent, ColorType c) {
    Record("ButterflyEffect", parent ? parent->position() : kNoPosition, static_cast<int>(c));
}

void EffectManager::PounderEffect(engine::Vec3 p, ColorType c) { Record("PounderEffect", p, static_cast<int>(c)); }

void EffectManager::BombBigEffect(engine::Vec3 p) { Record("BombBigEffect", p, -1); }
void EffectManager::BigBrustEffect(engine::Vec3 p) { Record("BigBrustEffect", p, -1); }
void EffectManager::BonusBombEffect(engine::Vec3 p) { Record("BonusBombEffect", p, -1); }
void EffectManager::CashItemEffect(engine::Vec3 p) { Record("CashItemEffect", p, -1); }
void EffectManager::HammerEffect(engine::Vec3 p) { Record("HammerEffect", p, -1); }
void EffectManager::RainbowCircle(engine::Vec3 p) { Record("RainbowCircle", p, -1); }
void EffectManager::RainbowCrash(engine::Vec3 p) { Record("RainbowCrash", p, -1); }
void EffectManager::RainbowX2Effect(engine::Vec3 p) { Record("RainbowX2Effect", p, -1); }
void EffectManager::ItemChangeEffect(engine::Vec3 p) { Record("ItemChangeEffect", p, -1); }
void EffectManager::BlockEffect(engine::Vec3 p) { Record("BlockEffect", p, -1); }
void EffectManager::JamEffect(engine::Vec3 p) { Record("JamEffect", p, -1); }
void EffectManager::MagicColorEffect(engine::Vec3 p) { Record("MagicColorEffect", p, -1); }
void EffectManager::GemvarTreeEffect(engine::Vec3 p) { Record("GemvarTreeEffect", p, -1); }
void EffectManager::IceCreamCreaterEffect(engine::Vec3 p) { Record("IceCreamCreaterEffect", p, -1); }
void EffectManager::SpiralEffect(engine::Vec3 p) { Record("SpiralEffect", p, -1); }
void EffectManager::DonutEffect(engine::Vec3 p) { Record("DonutEffect", p, -1); }
void EffectManager::SmokeEffect(engine::Vec3 p) { Record("SmokeEffect", p, -1); }
void EffectManager::BigShotEffect(engine::Vec3 p) { Record("BigShotEffect", p, -1); }
void EffectManager::ChameleonEffect(engine::Vec3 p) { Record("ChameleonEffect", p, -1); }
void EffectManager::SwitchEffect(engine::Vec3 p) { Record("SwitchEffect", p, -1); }

void EffectManager::WaferEffect(engine::Vec3 p, int i) { Record("WaferEffect", p, i); }
void EffectManager::LollyCageEffect(engine::Vec3 p, int i) { Record("LollyCageEffect", p, i); }
void EffectManager::LollyCageEffect2(engine::Vec3 p, int i) { Record("LollyCageEffect2", p, i); }
void EffectManager::IceCageEffect(engine::Vec3 p, int i) { Record("IceCageEffect", p, i); }
void EffectManager::BreadEffect(engine::Vec3 p, int i) { Record("BreadEffect", p, i); }
void EffectManager::BreadEffect1(engine::Vec3 p, int i) { Record("BreadEffect1", p, i); }
void EffectManager::CrackerEffect(engine::Vec3 p, int i) { Record("CrackerEffect", p, i); }
void EffectManager::SteleHideEffect(engine::Vec3 p, int i) { Record("SteleHideEffect", p, i); }
void EffectManager::CakeEffect(engine::Vec3 p, int i) { Record("CakeEffect", p, i); }
void EffectManager::IceCreamEffect(engine::Vec3 p, int i) { Record("IceCreamEffect", p, i); }
void EffectManager::S_TreeEffect(engine::Vec3 p, int i) { Record("S_TreeEffect", p, i); }
void EffectManager::BottleEffect(engine::Vec3 p, int i) { Record("BottleEffect", p, i); }
void EffectManager::BottleEffect2(engine::Vec3 p, int i) { Record("BottleEffect2", p, i); }

void EffectManager::SignEffect(engine::SpriteRenderer* spriteRenderer, float brightness, float time) {
    (void)brightness;
    (void)time;
    if (!spriteRenderer) return;
    Record("SignEffect", kNoPosition, -1);
}

// The owl's own look is not drawn yet; its flight time and its arrival on the target are kept.
void EffectManager::OwlEffect(engine::Transform* parent, Board* target, float time) {
    if (!target || !target->m_Item) return;
    Record("OwlEffect", parent ? parent->position() : kNoPosition, -1);
    engine::Ref<Board> cell(target);
    engine::Tweens::Delay(time, [cell] {
        if (Board* b = cell.Get()) GhostItem::OwlArrival(b);
    }).SetTarget(target);
}

void EffectManager::RainbowEffect(engine::Transform* parent, Item* target, float time) {
    (void)time;
    if (!target) return;
    Record("RainbowEffect", parent ? parent->position() : kNoPosition, -1);
}

LineEffect* EffectManager::GetLineEffect() {
    if (!lineEffectObj_) {
        engine::GameObject* go = engine::GameObject::Create("PF_LineEffect", &transform());
        go->AddComponent<LineEffect>();
        lineEffectObj_ = engine::Ref<engine::GameObject>(go);
    }
    return lineEffectObj_->GetComponent<LineEffect>();
}
