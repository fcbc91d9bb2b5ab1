/*
 * Builds the clear figure with its clips and plays the one that fits the result. Awake makes two
 * children, the banner and the sparkles, and one Animator on their parent, so a single pose moves
 * both. Init switches the objects on at once, but the texts and the clip are set a frame later in
 * StartClearEffect. OnDisable hides the children again, which is why Init has to show them for
 * each new clear.
 */
#include "ui/ingame/StageClearPop.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/StageClearCharacter.h"

#include <cmath>

namespace {
constexpr const char* kClear = "anim_clear_new_clip";
constexpr const char* kPvpWin = "anim_PVP_Clear_new_clip";
constexpr const char* kPvpLose = "anim_PVP_Fail_new_clip";

// The figure pops in, swings, and the sparkles turn around it.
void Pose(engine::Transform& character, float t) {
    // Grows from 0 to 1.2 at t = 0.25, then settles to 1 at t = 0.4. For example, t = 0.125 gives
    // 0.6 and t = 0.325 gives 1.1.
    const float grow = t < 0.25f ? t / 0.25f * 1.2f : t < 0.4f ? 1.2f - (t - 0.25f) / 0.15f * 0.2f : 1.0f;
    character.SetLocalScale({grow, grow, 1});
    // The factor 1 - t fades the swing out, so the figure stands upright at t = 1.
    character.SetLocalRotationZ(std::sin(t * 12.0f) * 4.0f * (1 - t));
}
} // namespace

void StageClearPop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    engine::GameObject* character = engine::GameObject::Create("StageClearCharacter", &window);
    // Child 0: the banner of a clear or a win; child 1: the sparkles, and the text of a loss.
    engine::GameObject* win = engine::GameObject::Create("Win", &character->transform());
    PopupWidgets::AddSprite(win->transform(), "Ribbon", PopupSprites::Ribbon, {0, 0}, {440, 110}, 2, true);
    winText_ = PopupWidgets::AddLabel(win->transform(), "Text", "STAGE CLEAR!", {0, 6}, 48, 4);
    for (int i = 0; i < 3; ++i)
        PopupWidgets::AddSprite(win->transform(), "Star" + std::to_string(i), PopupSprites::StarOn,
                                {(i - 1) * 110.0f, 120 + (i == 1 ? 30.0f : 0.0f)}, {96, 96}, 3);
    engine::GameObject* rest = engine::GameObject::Create("Sparkle", &character->transform());
    for (int i = 0; i < 6; ++i) {
        // 1.0472 is about a sixth of a full turn in radians, which spreads the six sparkles evenly
        // over an ellipse: i = 0 sits at (240, 40), i = 3 at about (-240, 40).
        const float a = static_cast<float>(i) * 1.0472f;
        PopupWidgets::AddSprite(rest->transform(), "Sparkle" + std::to_string(i), PopupSprites::Sparkle,
                                {std::cos(a) * 240, std::sin(a) * 150 + 40}, {48, 48}, 5);
    }
    loseText_ = PopupWidgets::AddLabel(rest->transform(), "Text", "", {0, 6}, 48, 4,
                                       engine::Color::FromBytes(200, 200, 220));

    auto* ani = character->AddComponent<engine::Animator>();
    ani->keepStateOnDisable = true;
    engine::Ref<engine::GameObject> who(character);
    // The clips share this callback. It holds a Ref and looks the object up at each call, so
    // nothing is posed once the object is gone.
    auto pose = [who](float t) {
        if (engine::GameObject* go = who.Get()) Pose(go->transform(), t);
    };
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.length = 0;
    ani->AddState(idle);
    engine::AnimatorState clear{kClear, kClearSeconds, false, 1, {}, pose};
    // Event times are in seconds. The last one sits exactly at the clip's length, so a changed
    // kClearSeconds moves it along.
    clear.events = {{0.0f, "ClearSound", 1}, {0.3f, "ClearSound", 0}, {kClearSeconds, "StageClear_Pop", 0}};
    ani->AddState(clear);
    ani->AddState({kPvpWin, kPvpSeconds, false, 1, {}, pose});
    ani->AddState({kPvpLose, kPvpSeconds, false, 1, {}, pose});
    character->AddComponent<StageClearCharacter>();
    stageclearcharacter = engine::Ref<engine::Animator>(ani);
}

void StageClearPop::Init(bool _isPVP, bool _isWin) {
    engine::Animator* ani = stageclearcharacter.Get();
    if (!ani) return;
    engine::Transform& character = ani->transform();
    // A versus result may have left one child hidden. In versus mode the choice of child waits for
    // the routine.
    if (!_isPVP)
        for (int i = 0; i < character.childCount(); ++i) character.GetChild(i)->gameObject().SetActive(true);
    // StageClear_Pop switches the character itself off, so it has to be on again before a clip can
    // play.
    ani->gameObject().SetActive(true);
    StartRoutine(StartClearEffect(_isPVP, _isWin));
}

engine::Routine StageClearPop::StartClearEffect(bool _isPVP, bool _isWin) {
    co_await engine::NextFrame{};
    // Looked up again because the object may have gone during the frame of waiting.
    engine::Animator* ani = stageclearcharacter.Get();
    if (!ani) co_return;
    if (winText_) winText_->SetText(_isPVP ? "YOU WIN" : "STAGE CLEAR!");
    // Child 1 also shows on a plain clear for its sparkles, so the text has to be emptied there.
    if (loseText_) loseText_->SetText(_isPVP && !_isWin ? "YOU LOSE" : "");
    if (_isPVP) {
        engine::Transform& character = ani->transform();
        for (int i = 0; i < 2 && i < character.childCount(); ++i) character.GetChild(i)->gameObject().SetActive(false);
        const int shown = _isWin ? 0 : 1;
        if (shown < character.childCount()) character.GetChild(shown)->gameObject().SetActive(true);
        ani->Play(_isWin ? kPvpWin : kPvpLose, 0);
    } else {
        ani->Play(kClear, 0);
    }
}

void StageClearPop::OnDisable() {
    engine::Animator* ani = stageclearcharacter.Get();
    if (!ani) return;
    engine::Transform& character = ani->transform();
    for (int i = 0; i < character.childCount(); ++i) character.GetChild(i)->gameObject().SetActive(false);
}
