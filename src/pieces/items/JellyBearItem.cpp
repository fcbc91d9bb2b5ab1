/*
 * Runs a bear from set-up to burst. Init hands over to Animation_Idle, which picks the frames for
 * the bear's colour from a table shared by the whole class, and SetSprite keeps those frames in
 * step when the colour changes. Brust starts a routine that shows the effect, plays the sound and
 * then releases the cell through the callback.
 */
#include "pieces/items/JellyBearItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteAnimation.h"

#include <exception>

std::vector<std::vector<std::string>> JellyBearItem::List_IdleFrameInfo;

void JellyBearItem::Awake() {
    Item::Awake();
    IdleFrameListInit();
}

void JellyBearItem::IdleFrameListInit() {
    // The table is static: the first bear to arrive fills it from its own six lists, and later
    // bears reuse it without looking at theirs.
    if (List_IdleFrameInfo.empty())
        List_IdleFrameInfo = {List_IdleAnimSprite_1, List_IdleAnimSprite_2, List_IdleAnimSprite_3,
                              List_IdleAnimSprite_4, List_IdleAnimSprite_5, List_IdleAnimSprite_6};
    if (!SpriteAnim) SpriteAnim = gameObject().GetComponentInChildren<engine::SpriteAnimation>(true);
}

void JellyBearItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    Animation_Idle();
}

void JellyBearItem::Animation_Idle() {
    try {
        IdleFrameListInit();
        engine::SpriteAnimation* anim = SpriteAnim.Get();
        // Colours count from 1 and rows from 0, so colour 3 plays row 2. A colour without a row
        // leaves the animation untouched.
        const int index = static_cast<int>(m_Color) - 1;
        if (!anim || index < 0 || index >= static_cast<int>(List_IdleFrameInfo.size())) return;
        anim->framesPerSecond = 1;
        anim->loop = true;
        anim->SetFrames(List_IdleFrameInfo[static_cast<size_t>(index)]);
        anim->ResetToBeginning();
        anim->Play();
    } catch (const std::exception& e) {
        engine::LogError(std::string("Fly animation err: ") + e.what());
    }
}

void JellyBearItem::SetSprite(int index) {
    // A bear must have a colour, so a colourless one becomes red, and the index is forced to red's
    // row to keep picture and colour in agreement.
    if (m_Color == ColorType::None) {
        m_Color = ColorType::RED;
        index = 0;
    }
    Item::SetSprite(index);
    if (engine::SpriteAnimation* anim = SpriteAnim.Get())
        if (index >= 0 && index < static_cast<int>(List_IdleFrameInfo.size()))
            anim->frames = List_IdleFrameInfo[static_cast<size_t>(index)];
}

void JellyBearItem::Animation_Stop() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) anim->Pause();
    StopAllRoutines();
}

void JellyBearItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine JellyBearItem::Co_Brust(Action Complete) {
    if (EffectManager* fx = EffectManager::Instance()) {
        // A bear without a cell shows its effect where it stands.
        const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
        fx->BrustEffet_NotPiece(at, m_Color);
    }
    SoundManager::Instance()->PlayEffect("bear_destroy", false, 1);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void JellyBearItem::MissionApply() { ReportMission(MissionType::Bear, MissionKind::Bear); }
