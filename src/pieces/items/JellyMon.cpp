/*
 * Drives the monster through a cycle of eating, filling up, being selected, jumping and being
 * replaced. Update watches the eating animation and calls FullCheck when it ends, which switches a
 * full monster to its looping look. OnMouseUp stores the chosen monster in a static reference,
 * JellyMonDrop flies it to a cell, and Land fires the blast whose callback, Regenerate, swaps the
 * old monster for a new one. Selection and flight are class-wide state, so every path out of them
 * has to clear them.
 */
#include "pieces/items/JellyMon.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/SpriteView.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "pieces/abilities/AbilityManager.h"
#include "stages/TutorialInfo.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/UI_ThreeMatch.h"

// Empty while no monster is selected.
engine::Ref<JellyMon> JellyMon::m_BrustJellyMon;
// StageInit leaves this alone, so the tutorial for a full monster is started at most once per run
// of the program.
bool JellyMon::firstFullJellyMon = true;
bool JellyMon::JellyMon_Fly = false;

namespace {
constexpr int kTutorialStage = 323;
constexpr int kTutorialPage = 11;

void ShowSelection(bool on) {
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->JellyMon_Select(on);
}

// Gives null for an index outside the list, so callers keep the current picture when a sprite or
// frame list is too short.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
} // namespace

void JellyMon::Awake() {
    Item::Awake();
    List_EatAnim = {List_EatSprite_1, List_EatSprite_2, List_EatSprite_3,
                    List_EatSprite_4, List_EatSprite_5, List_EatSprite_6};
    List_fullEatAnim = {List_FullEatSprite_1, List_FullEatSprite_2, List_FullEatSprite_3,
                        List_FullEatSprite_4, List_FullEatSprite_5, List_FullEatSprite_6};
    if (!SpriteAnim) SpriteAnim = gameObject().GetComponentInChildren<engine::SpriteAnimation>(true);
}

void JellyMon::StageInit() {
    m_BrustJellyMon.Reset();
    JellyMon_Fly = false;
}

void JellyMon::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    // Cleared before the base set-up, so any SetSprite from here on sees a hungry monster and not
    // the count of an earlier life.
    m_EatCnt = 0;
    // The field starts out true; cleared here, it keeps Update from treating an animation that
    // never ran as a finished meal.
    EatAnim = false;
    EatAnimEffect = false;
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) {
        anim->Pause();
        anim->loop = false;
    }
    Item::Init(board, type, color, val, copy);
    m_BrustJellyMon.Reset();
    ShowTouchEffect(false);
}

// The board never bursts a monster (its template says so); should a stage make one burst all
// the same, its cell goes on at once rather than waiting for ever.
void JellyMon::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    if (Complete) Complete();
}

void JellyMon::SetSprite(int index) {
    // A full monster keeps its full look through a sprite change. The eye and the eating frames
    // follow the colour in both states.
    if (!m_IsFull()) Item::SetSprite(index);
    else if (const std::string* full = Entry(List_FullEatSprite, index)) ShowSprite(*full);
    if (const std::string* eye = Entry(List_jellEyeSprite, index)) SpriteView::Show(jellEye.Get(), *eye);
    if (engine::SpriteAnimation* anim = SpriteAnim.Get())
        if (const auto* frames = Entry(List_EatAnim, index)) anim->frames = *frames;
}

void JellyMon::Animation_Eat() {
    EatAnim = true;
    // Arms the sound again for this bite; Update plays it once.
    EatAnimEffect = false;
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    if (!anim) return;
    const auto* frames = Entry(List_EatAnim, static_cast<int>(m_Color) - 1);
    anim->framesPerSecond = 16;
    anim->loop = false;
    anim->SetFrames(frames ? *frames : std::vector<std::string>{});
    anim->ResetToBeginning();
    anim->Play();
}

void JellyMon::Animation_Stop() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) anim->Pause();
}

void JellyMon::Update() {
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    // The end of the bite is found by polling, which works because the eating animation does not
    // loop. With no animation component the bite counts as finished at once, so a monster can
    // still become full.
    if (EatAnim && (!anim || !anim->isPlaying())) {
        EatAnim = false;
        FullCheck();
    }
    // At 16 frames a second, frame 4 comes about 0.25 s into the bite and can last for several
    // updates; the flag limits the sound to one.
    if (anim && EatAnim && anim->frameIndex() == 4 && !EatAnimEffect) {
        EatAnimEffect = true;
        SoundManager::Instance()->PlayEffect("jellymon_eat", false, 1);
    }
}

void JellyMon::FullCheck() {
    // Full means at least 11 eaten: 10 > 10 fails, 11 > 10 holds.
    if (!m_IsFull()) return;
    // This has to come before the frames are set below, because it calls SetSprite, which puts the
    // eating frames back into the animation.
    SetFullSprite();
    if (engine::SpriteAnimation* anim = SpriteAnim.Get())
        if (const auto* frames = Entry(List_fullEatAnim, static_cast<int>(m_Color) - 1)) anim->SetFrames(*frames);
}

void JellyMon::SetFullSprite() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) {
        anim->framesPerSecond = 3;
        anim->loop = true;
        anim->ResetToBeginning();
        anim->Play();
    }
    if (const std::string* still = Entry(List_FullEatSprite, static_cast<int>(m_Color) - 1)) ShowSprite(*still);
    if (m_Color != ColorType::None) SetSprite(static_cast<int>(m_Color) - 1);
    ShowTouchEffect(true);
    MatchManager* mgr = MatchManager::Instance();
    // The stage is tested before the flag is spent, so a monster that fills up in another stage
    // does not use up the tutorial.
    if (firstFullJellyMon && mgr && mgr->m_StageIndex == kTutorialStage) {
        firstFullJellyMon = false;
        StartRoutine(Co_Tutorial());
    }
}

void JellyMon::CopyJellyMon(int eatcnt) {
    // FullCheck brings the look in line with the copied count; a copy that is not full keeps the
    // look it has.
    m_EatCnt = eatcnt;
    FullCheck();
}

void JellyMon::ShowTouchEffect(bool on) {
    if (engine::GameObject* fx = TouchEffect.Get()) fx->SetActive(on);
}

// Polls once a frame until the board is waiting for a move, then starts the tutorial page. It
// gives up when the stage is won or lost or the manager is gone, so it does not run on past the
// stage.
engine::Routine JellyMon::Co_Tutorial() {
    while (true) {
        MatchManager* mgr = MatchManager::Instance();
        if (!mgr) co_return;
        if (mgr->m_StepType == StepType::Wait) {
            TutorialManager* tm = TutorialManager::Instance();
            TutorialInfo* info = tm ? tm->GetTutorialInfo(kTutorialStage, kTutorialPage) : nullptr;
            if (info) {
                // The first mask is moved to this monster's cell before the page starts, since the
                // monster may fill up anywhere on the board.
                if (!info->List_MaskBoard.empty() && m_Board)
                    info->List_MaskBoard.front().coordinate = {static_cast<float>(m_Board->X()),
                                                               static_cast<float>(m_Board->Y())};
                tm->Tutorial_Start(kTutorialStage, kTutorialPage, kTutorialPage);
            }
            co_return;
        }
        if (mgr->m_StepType == StepType::Clear || mgr->m_StepType == StepType::Fail) co_return;
        co_await engine::NextFrame{};
    }
}

// ---- selection and drop ------------------------------------------------------------------

void JellyMon::OnMouseUp() {
    MatchManager* mgr = MatchManager::Instance();
    // Taps count only while the stage is being played and the board is at rest.
    if (!mgr || mgr->m_MatchState != MatchState::Playing || mgr->m_StepType != StepType::Wait) return;
    Item::OnTouchUp();
    if (SwitchingTouch || !m_IsFull() || JellyMon_Fly) return;
    // A tap on a full monster toggles the selection as a whole. With one monster selected, tapping
    // a second full one cancels the selection and does not move it to the second.
    if (!m_BrustJellyMon) {
        ShowSelection(true);
        mgr->SetTouchState(TouchState::JellyMonDrop);
        m_BrustJellyMon = this;
        if (TutorialManager* tm = TutorialManager::Instance(); tm && tm->isTutorial) tm->Tutorial_End();
        return;
    }
    ShowSelection(false);
    mgr->SetTouchState(TouchState::Switching);
    m_BrustJellyMon.Reset();
}

void JellyMon::JellyMonDrop(Board* bd) {
    if (SwitchingTouch || JellyMon_Fly || !bd) return;
    // A monster cannot land on another one; the drop is refused and the selection stays.
    if (dynamic_cast<JellyMon*>(bd->m_Item.Get())) return;
    JellyMon* mon = m_BrustJellyMon.Get();
    // Replays and the versus opponent call this directly: only a selected monster that is
    // still in play and full may go.
    if (!mon || !mon->gameObject().activeInHierarchy() || !mon->m_IsFull() || !mon->m_Board) return;
    // Raised before the flight starts, so a second drop or selection is refused for the whole
    // second it lasts.
    JellyMon_Fly = true;
    mon->ShowTouchEffect(false);
    SoundManager::Instance()->PlayEffect("jellymon_jump", false, 1);
    ShowSelection(false);
    const engine::Vec3 from = mon->transform().position();
    mon->transform().SetPosition({from.x, from.y, from.z - 1});
    const engine::Vec3 at = bd->GetBoardPos();
    const engine::Vec3 goal{at.x, at.y, at.z - 1};
    // References are held and not raw pointers, because the monster or the cell may be gone by the
    // time the flight ends.
    engine::Ref<JellyMon> self(mon);
    engine::Ref<Board> target(bd);
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    // The monster doubles in size over the first half second and shrinks back over the next, while
    // the move runs evenly through the full second.
    seq.Insert(0, engine::DOScale(mon->transform(), 2.0f, 0.5f).SetEase(engine::Ease::OutCubic));
    seq.Insert(0.5f, engine::DOScale(mon->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InCubic));
    seq.Insert(0, engine::DOMove(mon->transform(), goal, 1.0f).SetEase(engine::Ease::Linear));
    seq.SetTarget(mon);
    // If the monster vanished in flight, the mark must still be lowered here, or drops would stay
    // blocked until the next stage start.
    seq.OnComplete([self, target] {
        if (JellyMon* m = self.Get()) m->Land(target);
        else JellyMon_Fly = false;
    });
}

void JellyMon::Land(engine::Ref<Board> target) {
    JellyMon_Fly = false;
    MatchManager* mgr = MatchManager::Instance();
    if (mgr) mgr->SetTouchState(TouchState::Switching);
    // A monster leaving a jam cell lays jam where it lands.
    if (Board* own = m_Board.Get(); own && own->m_IsJamBoard)
        if (Board* landing = target.Get()) landing->JamPanelCreate(0, false, false, false, false);
    Animation_Stop();
    // Drawn once and passed on, so the landed monster and the one that replaces it have the same
    // colour.
    const ColorType color = GetColorRandom(false);
    // Emptied before SetSprite, which would otherwise pick the full sprite.
    m_EatCnt = 0;
    m_Color = color;
    if (color != ColorType::None) SetSprite(static_cast<int>(color) - 1);
    Board* bd = target.Get();
    AbilityManager* am = abilities();
    engine::Ref<JellyMon> self(this);
    auto regenerate = [self, target, color] {
        if (JellyMon* m = self.Get()) m->Regenerate(target, color);
    };
    // Without a cell or an ability manager there is no blast to wait for, so the replacement runs
    // directly and the old monster is still removed.
    if (!bd || !am) {
        regenerate();
        return;
    }
    am->Ability_JellyMon(bd, 1, regenerate);
}

void JellyMon::Regenerate(engine::Ref<Board> target, ColorType color) {
    if (Board* own = m_Board.Get()) {
        // The cell clears its item only if that item is this monster; otherwise the monster
        // removes just itself and leaves the cell's present piece alone. After this point only
        // parameters and statics are used, as this object may no longer be in play.
        if (own->m_Item.Get() == this) own->ItemDestroy();
        else Destroy();
    } else {
        Destroy();
    }
    m_BrustJellyMon.Reset();
    if (Board* bd = target.Get()) {
        // The newcomer is made after the old monster has left, so a drop onto the monster's own
        // former surroundings never has both in play.
        bd->GenItem(ItemType::JellyMon, color, 0, false, false, false);
        bd->m_MatchingCheck = true;
    }
}
