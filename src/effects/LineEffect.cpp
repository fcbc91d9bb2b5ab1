/*
 * Draws stretching beams, flying shots and larger bursts from child parts that BuildParts creates
 * once and the effects then show and hide. An effect starts with Begin, which stops the previous
 * run, hides the parts and places the object. Beams and shots then run as tween sequences that
 * have this component as their target, so Begin and OnDisable can kill them together. The beam and
 * big shot effects go back to the pool through the timed Restore, while CombineBrust_Sprite calls
 * Restore at the end of its own sequence.
 */
#include "effects/LineEffect.h"

#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/EffectSprites.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace {
using engine::Ease;
using engine::Vec3;

// The beam and burst depths are world z values for the whole object; kShotZ is local to it. With
// an unscaled object a shot of a beam effect therefore starts at -1.5 - 0.5 = -2.
constexpr float kBeamZ = -1.5f;
constexpr float kBurstZ = -2.5f;
constexpr float kShotZ = -0.5f;
constexpr float kShotStart = 0.15f;
// A square's diagonal is about 1.41 times its side, so crossed beams must stretch further to cover
// the same board.
constexpr float kCrossStretch = 1.4f;
// Diagonal shots cover shotmove on both axes, a longer way than the straight ones, and get this
// many more seconds for it.
constexpr float kCrossShotExtra = 0.2f;
constexpr float kShotShrinkZ = 0.8f;
constexpr float kShotShrinkTime = 0.5f;

void Note(const char* name, Vec3 position, int value) { EffectManager::Record(name, position, value); }

engine::TweenHandle Lin(engine::TweenHandle h) { return h.SetEase(Ease::Linear); }

// Parts start inactive, so a newly built effect shows nothing until ShowBeam or ShowShot turns one
// on.
engine::SpriteRenderer* AddPart(engine::Transform& parent, const char* name, const std::string& sprite) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    auto* sr = go->AddComponent<engine::SpriteRenderer>(sprite);
    go->SetActive(false);
    return sr;
}
} // namespace

// The name must match the string that Begin passes to Invoke and CancelInvoke.
LineEffect::LineEffect() { RegisterMethod("Restore", [this] { Restore(); }); }

// Call it once per object: a second call would append six more sprites to the list and create a
// second set of children.
void LineEffect::BuildParts() {
    engine::Transform& t = transform();
    // The order must follow the enum's values, because ShowBeam uses the value minus 1 as the
    // index. It is not the order ItemEffect uses for its colour list.
    for (ColorType c : {ColorType::RED, ColorType::YELLOW, ColorType::GREEN, ColorType::BLUE, ColorType::PURPLE,
                        ColorType::ORANGE})
        m_ListLineSpr.push_back(EffectSprites::BeamSprite(c));
    LineX = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineX", EffectSprites::Beam));
    // Beams stretch along their own Y axis, so a quarter turn lays this one along X. The two
    // diagonal beams turn by 45 and -45 degrees for the same reason.
    LineX->transform().SetLocalEulerAngles({0, 0, 90});
    LineY = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineY", EffectSprites::Beam));
    LineCL = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineCL", EffectSprites::Beam));
    LineCL->transform().SetLocalEulerAngles({0, 0, 45});
    LineCR = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineCR", EffectSprites::Beam));
    LineCR->transform().SetLocalEulerAngles({0, 0, -45});
    LineShot1 = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineShot1", EffectSprites::Shot));
    LineShot2 = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineShot2", EffectSprites::Shot));
    LineShot3 = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineShot3", EffectSprites::Shot));
    LineShot4 = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineShot4", EffectSprites::Shot));
    engine::GameObject* bubbles = engine::GameObject::Create("LineBubble_B", &t);
    LineBubble_B = engine::Ref<engine::GameObject>(bubbles);
    // Pointers to the four fields let the loop below fill them by index.
    engine::Ref<engine::ParticleSystem>* streams[] = {&LineBubble_Bp1, &LineBubble_Bp2, &LineBubble_Bp3,
                                                      &LineBubble_Bp4};
    // One diagonal for each stream, upper left first. Scaled by 0.2, the first stream sits at
    // (-0.2, 0.2).
    const Vec3 directions[] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = engine::GameObject::Create("LineBubble_Bp" + std::to_string(i + 1), &bubbles->transform());
        go->transform().SetLocalPosition(directions[i] * 0.2f);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // Activating the parent must not start the streams; LineShotEffect plays them itself.
        ps->playOnAwake = false;
        ps->duration = 0.6f;
        ps->rateOverTime = 20;
        ps->startLifetime = 0.8f;
        ps->startSpeed = engine::ParticleRange(1.5f, 3.0f);
        // The streams start one after another, at 0, 0.1, 0.2 and 0.3 s.
        ps->startDelay = 0.1f * i;
        ps->sprite = EffectSprites::Spark;
        ps->colorOverLifetime = true;
        *streams[i] = engine::Ref<engine::ParticleSystem>(ps);
    }
    bubbles->SetActive(false);
    engine::GameObject* big = engine::GameObject::Create("LineBig_Sprite", &t);
    big->AddComponent<engine::SpriteRenderer>(EffectSprites::BigStar);
    LineBig_Sprite = engine::Ref<engine::GameObject>(big);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* beam = engine::GameObject::Create("Big" + std::to_string(i), &big->transform());
        beam->AddComponent<engine::SpriteRenderer>(EffectSprites::BigBeam);
        // Turns of 0, 90, 180 and 270 degrees make the four beams a cross around the star.
        beam->transform().SetLocalEulerAngles({0, 0, 90.0f * i});
        m_big[static_cast<size_t>(i)] = engine::Ref<engine::GameObject>(beam);
    }
    big->SetActive(false);
    LineShotBig = engine::Ref<engine::SpriteRenderer>(AddPart(t, "LineShotBig", EffectSprites::Shot));
    for (int i = 0; i < 4; ++i)
        m_LineShotBig[static_cast<size_t>(i)] =
            engine::Ref<engine::SpriteRenderer>(AddPart(t, ("LineShotBig" + std::to_string(i + 1)).c_str(), EffectSprites::Shot));
    // A beam covers the whole board in its stretch: one beam sprite a cell, twelve cells.
    scale_y = 12;
    scale_time = 0.3f;
    scale_y_bonus = 14;
    scale_time_bonus = 0.4f;
}

void LineEffect::OnDisable() {
    // Back in the pool: what still runs would play on the next user's effect.
    engine::Tweens::Kill(this);
    // This drops all pending timers of the component, not just Restore. Without a current engine
    // they are left alone.
    if (engine::Engine::HasCurrent()) CancelInvoke();
}

// Any part may be missing, so each is tested. The bubble streams and the star's four beams go dark
// with their parent objects and need no line of their own.
void LineEffect::HideAll() {
    for (auto* r : {&LineX, &LineY, &LineCL, &LineCR, &LineShot1, &LineShot2, &LineShot3, &LineShot4, &LineShotBig})
        if (*r) (*r)->gameObject().SetActive(false);
    for (auto& r : m_LineShotBig)
        if (r) r->gameObject().SetActive(false);
    if (LineBubble_B) LineBubble_B->SetActive(false);
    if (LineBig_Sprite) LineBig_Sprite->SetActive(false);
}

// Old tweens and the old timer go first: a leftover callback could hide a part the new run has
// just shown, and the old timer could return the object in mid-run. With a returnAfter of 0 or
// less no timer is set, and the caller has to arrange the return.
void LineEffect::Begin(Vec3 position, float z, float returnAfter) {
    engine::Tweens::Kill(this);
    CancelInvoke("Restore");
    HideAll();
    transform().SetPosition({position.x, position.y, z});
    if (returnAfter > 0) Invoke("Restore", returnAfter);
}

// Takes z as given, where Begin replaces it, and leaves tweens, timer and parts as they are.
void LineEffect::Reset(Vec3 position) { transform().SetPosition(position); }

void LineEffect::Restore() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}

void LineEffect::ShowBeam(engine::SpriteRenderer& beam, ColorType color) {
    // White shows a coloured beam sprite as drawn; just the plain fallback beam gets a tint.
    engine::Color tint = engine::Color::white();
    // Value 1 takes entry 0. If the list held three sprites, value 4 would give index 3 and fall
    // through to the plain beam. A value that fits no branch keeps the beam's present sprite.
    const int index = static_cast<int>(color) - 1;
    const int count = static_cast<int>(m_ListLineSpr.size());
    if (color == ColorType::None) {
        if (count > 0) beam.SetSprite(m_ListLineSpr[static_cast<size_t>(EffectManager::LookRandom().Range(0, count))]);
    } else if (index >= 0 && index < count) {
        beam.SetSprite(m_ListLineSpr[static_cast<size_t>(index)]);
    } else if (color >= ColorType::RED && color <= ColorType::ORANGE) {
        // A list without this colour: the plain beam in the piece's own colour.
        beam.SetSprite(EffectSprites::Beam);
        tint = EffectManager::GetColor(color);
    }
    // An earlier StretchBeam leaves the beam at scale 0 and faded out, so scale and colour are
    // both set again before it is shown.
    beam.transform().SetLocalScale({1, 1, 1});
    beam.SetColor(tint);
    beam.gameObject().SetActive(true);
}

// The stretch takes the whole time and the fade its second half: with 0.3 s, the beam grows from 0
// to 0.3 and fades from 0.15 to 0.3. The callback then hides it.
void LineEffect::StretchBeam(engine::SpriteRenderer& beam, float scaleY, float time) {
    engine::SpriteRenderer* b = &beam;
    // The callback keeps a Ref, not the bare pointer, because the beam may be gone when it fires.
    engine::Ref<engine::SpriteRenderer> ref(b);
    engine::Tweens::Sequence()
        .Append(Lin(engine::DOScaleY(beam.transform(), scaleY, time)))
        .Insert(time / 2, Lin(engine::DOFade(beam, 0, time / 2)))
        .AppendCallback([ref] {
            if (!ref) return;
            ref->transform().SetLocalScale({0, 0, 0});
            ref->gameObject().SetActive(false);
        })
        .SetTarget(this);
}

// Undoes what an earlier flight left behind, such as the end position and a z scale of 0.8. The
// position is local, so callers pass offsets from the effect's centre.
void LineEffect::ShowShot(engine::SpriteRenderer& shot, engine::Vec2 at, float degrees, float z) {
    shot.transform().SetLocalPosition({at.x, at.y, z});
    shot.transform().SetLocalEulerAngles({0, 0, degrees});
    shot.transform().SetLocalScale({1, 1, 1});
    shot.SetColor(engine::Color::white());
    shot.gameObject().SetActive(true);
}

void LineEffect::LineXEffect(Vec3 position, ColorType color) {
    Note("LineXEffect", position, static_cast<int>(color));
    // The return is timed before the beam is tested, so an effect lacking the beam still goes back
    // to the pool.
    Begin(position, kBeamZ, kBeamReturn);
    if (!LineX) return;
    ShowBeam(*LineX, color);
    StretchBeam(*LineX, scale_y, scale_time);
    // Must come after Begin, which would otherwise hide the shots and kill their sequence.
    LineShotEffect(color, LineType::LineX, false);
}

void LineEffect::LineYEffect(Vec3 position, ColorType color) {
    Note("LineYEffect", position, static_cast<int>(color));
    Begin(position, kBeamZ, kBeamReturn);
    if (!LineY) return;
    ShowBeam(*LineY, color);
    StretchBeam(*LineY, scale_y, scale_time);
    LineShotEffect(color, LineType::LineY, false);
}

void LineEffect::LineCEffect(Vec3 position, ColorType color, bool bonus) {
    Note(bonus ? "LineCEffect_Bonus" : "LineCEffect", position, static_cast<int>(color));
    Begin(position, kBeamZ, kBeamReturn);
    // Both diagonals are needed: with one missing, neither beams nor shots appear.
    if (!LineCL || !LineCR) return;
    ShowBeam(*LineCL, color);
    ShowBeam(*LineCR, color);
    // With the values from BuildParts, a plain cross stretches to 1.4 * 12 = 16.8 in 0.3 s and a
    // bonus one to 1.4 * 14 = 19.6 in 0.4 s.
    const float stretch = kCrossStretch * (bonus ? scale_y_bonus : scale_y);
    const float time = bonus ? scale_time_bonus : scale_time;
    StretchBeam(*LineCL, stretch, time);
    StretchBeam(*LineCR, stretch, time);
    // CrossLT serves for both diagonals here, since LineShotEffect treats the two cross types
    // alike.
    LineShotEffect(color, LineType::CrossLT, bonus);
}

// The colour has no effect: ShowShot paints every shot white. All four shots must exist, even for
// a line that uses two.
void LineEffect::LineShotEffect(ColorType, LineType line, bool bonus) {
    if (!LineShot1 || !LineShot2 || !LineShot3 || !LineShot4) return;
    std::vector<engine::Ref<engine::SpriteRenderer>> shown;
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(this);
    const float m = shotmove, s = kShotStart;
    switch (line) {
    case LineType::LineX:
        // An unturned shot points up, as the upward one below shows, so 90 degrees turns it left
        // and -90 right.
        ShowShot(*LineShot1, {-s, 0}, 90, kShotZ);
        ShowShot(*LineShot2, {s, 0}, -90, kShotZ);
        // Both shots fly at once. The z shrink is appended after the flight and so also delays the
        // hiding, to shottime + 0.5 s.
        seq.Append(Lin(engine::DOLocalMoveX(LineShot1->transform(), -m, shottime)))
            .Join(Lin(engine::DOLocalMoveX(LineShot2->transform(), m, shottime)))
            .Append(Lin(engine::DOScaleZ(LineShot1->transform(), kShotShrinkZ, kShotShrinkTime)));
        shown = {LineShot1, LineShot2};
        break;
    case LineType::LineY:
        ShowShot(*LineShot3, {0, s}, 0, kShotZ);
        ShowShot(*LineShot4, {0, -s}, 180, kShotZ);
        seq.Append(Lin(engine::DOLocalMoveY(LineShot3->transform(), m, shottime)))
            .Join(Lin(engine::DOLocalMoveY(LineShot4->transform(), -m, shottime)))
            .Append(Lin(engine::DOScaleZ(LineShot3->transform(), kShotShrinkZ, kShotShrinkTime)));
        shown = {LineShot3, LineShot4};
        break;
    case LineType::CrossLT:
    case LineType::CrossRT:
        // A bonus cross sends out the bubble streams in place of shots.
        if (bonus) {
            if (LineBubble_B) {
                LineBubble_B->transform().SetLocalPosition({0, 0, kShotZ});
                // The streams are children of this object and start out hidden with it, so it is
                // activated before they play.
                LineBubble_B->SetActive(true);
            }
            for (auto* stream : {&LineBubble_Bp1, &LineBubble_Bp2, &LineBubble_Bp3, &LineBubble_Bp4})
                if (*stream) (*stream)->Play();
            // No step was added to this sequence, so it is dropped before leaving.
            seq.Kill();
            return;
        }
        ShowShot(*LineShot1, {-s, s}, 45, kShotZ);
        ShowShot(*LineShot2, {s, s}, -45, kShotZ);
        ShowShot(*LineShot3, {-s, -s}, 135, kShotZ);
        ShowShot(*LineShot4, {s, -s}, -135, kShotZ);
        // Each shot heads for its own corner and also moves in z, from -0.5 to -1.
        seq.Append(Lin(engine::DOLocalMove(LineShot1->transform(), {-m, m, -1}, shottime + kCrossShotExtra)))
            .Join(Lin(engine::DOLocalMove(LineShot2->transform(), {m, m, -1}, shottime + kCrossShotExtra)))
            .Join(Lin(engine::DOLocalMove(LineShot3->transform(), {-m, -m, -1}, shottime + kCrossShotExtra)))
            .Join(Lin(engine::DOLocalMove(LineShot4->transform(), {m, -m, -1}, shottime + kCrossShotExtra)))
            .Append(Lin(engine::DOScaleZ(LineShot1->transform(), kShotShrinkZ, kShotShrinkTime)));
        shown = {LineShot1, LineShot2, LineShot3, LineShot4};
        break;
    default: seq.Kill(); return;
    }
    // The list is captured by value because the local one is gone when this fires.
    seq.AppendCallback([shown] {
        for (const auto& shot : shown)
            if (shot) shot->gameObject().SetActive(false);
    });
}

void LineEffect::CombineBrust_Sprite(Vec3 position, bool cross) {
    Note("CombineBrust_Sprite", position, cross ? 1 : 0);
    // The burst has no timed return of its own: it goes back when its run ends.
    Begin(position, kBurstZ, 0);
    if (!LineBig_Sprite) return;
    engine::Transform& big = LineBig_Sprite->transform();
    // A cross burst is the same star turned by 45 degrees, its beams turning with it as children.
    big.SetLocalEulerAngles({0, 0, cross ? 45.0f : 0.0f});
    big.SetLocalScale({1, 1, 1});
    LineBig_Sprite->SetActive(true);
    // Zero width keeps the beams unseen while the star grows. The sequence then widens x to 5 as y
    // goes from 3 to 0.
    for (auto& beam : m_big)
        if (beam) beam->transform().SetLocalScale({0, 3, 0});
    SoundManager::Instance()->PlayEffect("combine", false, 1.0f);
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(this);
    // Timeline: wait until 0.14 s, star grows until 1.14, beams open until 2.34, star shrinks
    // until 2.74, and the callback fires at 2.84.
    seq.AppendInterval(0.14f).Append(engine::DOScale(big, 1.5f, 1.0f).SetEase(Ease::OutQuart));
    bool first = true;
    for (auto& beam : m_big) {
        if (!beam) continue;
        engine::TweenHandle x = engine::DOScaleX(beam->transform(), 5, 1.2f).SetEase(Ease::OutBack);
        // The first beam present opens a new step and the others join it, so they all open
        // together even when one is missing.
        if (first) seq.Append(x);
        else seq.Join(x);
        seq.Join(engine::DOScaleY(beam->transform(), 0, 0.8f).SetEase(Ease::OutBack));
        first = false;
    }
    if (first) seq.AppendInterval(1.2f); // no beams: the burst keeps its length
    seq.Append(engine::DOScale(big, 0, 0.4f).SetEase(Ease::OutQuart)).AppendInterval(0.1f);
    engine::Ref<engine::GameObject> bigRef = LineBig_Sprite;
    // The callback uses `this` directly, so the sequence must not outlive the component; OnDisable
    // kills it through its target.
    seq.AppendCallback([this, bigRef] {
        if (bigRef) bigRef->SetActive(false);
        Restore();
    });
}

void LineEffect::LineShotBigEffect(Vec3 position, ColorType color, LineType line) {
    Note("LineShotBigEffect", position, static_cast<int>(color));
    Begin(position, kBurstZ, kBigShotReturn);
    SoundManager::Instance()->PlayEffect("bomb", false, 1.0f);
    // All four big shots are required whatever the line. By now the sound has started and the
    // return is timed.
    for (auto& r : m_LineShotBig)
        if (!r) return;
    // Local to the object, which Begin put at -2.5, so an unscaled effect shows these shots at
    // world z -1.
    constexpr float kBigShotZ = 1.5f;
    // Straight shots start shotBig_gap from the centre; diagonal ones start shotBig_gap2 away on
    // both axes.
    const float m = shotmove, g = shotBig_gap, g2 = shotBig_gap2;
    auto& e = m_LineShotBig;
    std::vector<engine::Ref<engine::SpriteRenderer>> shown;
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(this);
    bool hideCentre = false;
    // Here the two cross types differ: each sends one pair of shots along one diagonal. There is
    // no shrink step either, so the shots are hidden as soon as the flight ends, at shottime.
    switch (line) {
    case LineType::LineX:
        ShowShot(*e[0], {-g, 0}, 90, kBigShotZ);
        ShowShot(*e[1], {g, 0}, -90, kBigShotZ);
        seq.Append(Lin(engine::DOLocalMoveX(e[0]->transform(), -m, shottime)))
            .Join(Lin(engine::DOLocalMoveX(e[1]->transform(), m, shottime)));
        shown = {e[0], e[1]};
        break;
    case LineType::LineY:
        ShowShot(*e[2], {0, g}, 0, kBigShotZ);
        ShowShot(*e[3], {0, -g}, 180, kBigShotZ);
        seq.Append(Lin(engine::DOLocalMoveY(e[2]->transform(), m, shottime)))
            .Join(Lin(engine::DOLocalMoveY(e[3]->transform(), -m, shottime)));
        shown = {e[2], e[3]};
        break;
    case LineType::CrossLT:
        ShowShot(*e[0], {-g2, g2}, 45, kBigShotZ);
        ShowShot(*e[1], {g2, -g2}, -135, kBigShotZ);
        seq.Append(Lin(engine::DOLocalMove(e[0]->transform(), {-m, m, -1}, shottime)))
            .Join(Lin(engine::DOLocalMove(e[1]->transform(), {m, -m, -1}, shottime)));
        shown = {e[0], e[1]};
        hideCentre = true;
        break;
    case LineType::CrossRT:
        ShowShot(*e[2], {g2, g2}, -45, kBigShotZ);
        ShowShot(*e[3], {-g2, -g2}, 135, kBigShotZ);
        seq.Append(Lin(engine::DOLocalMove(e[2]->transform(), {m, m, -1}, shottime)))
            .Join(Lin(engine::DOLocalMove(e[3]->transform(), {-m, -m, -1}, shottime)));
        shown = {e[2], e[3]};
        break;
    default: seq.Kill(); return;
    }
    // For the other lines this Ref stays empty, so the callback's test fails and the star is left
    // alone.
    engine::Ref<engine::GameObject> centre = hideCentre ? LineBig_Sprite : engine::Ref<engine::GameObject>();
    seq.AppendCallback([shown, centre] {
        for (const auto& shot : shown)
            if (shot) shot->gameObject().SetActive(false);
        if (centre) centre->SetActive(false);
    });
}
