/*
 * Plays a chameleon's colour-change animation, forwards or backwards, and clears the piece when it
 * bursts. Awake gathers the six frame lists into one table by colour and notes the sprite's
 * resting scale and its parent's position; PlayChange sets both to neutral for the run and puts
 * them back when the animation finishes. GetAnimTime works from the same table, so for a skip of
 * zero or more its answer matches the run PlayChange starts.
 */
#include "pieces/items/ChameleonItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

int ChameleonItem::m_Count = 0;

void ChameleonItem::Awake() {
    Item::Awake();
    List_ChangeAnim = {List_ChangeSprite_1, List_ChangeSprite_2, List_ChangeSprite_3,
                       List_ChangeSprite_4, List_ChangeSprite_5, List_ChangeSprite_6};
    if (engine::Transform* anim = AnimObject()) {
        _OriginScale = anim->localScale();
        if (anim->parent()) _OriginPos = anim->parent()->localPosition();
    }
}

void ChameleonItem::OnEnable() {
    Item::OnEnable();
    // Must stay paired with the decrement in OnDisable, or a piece that is hidden and shown again
    // would be counted twice.
    m_Count += 1;
}

void ChameleonItem::OnDisable() {
    Item::OnDisable();
    m_Count -= 1;
}

engine::Transform* ChameleonItem::AnimObject() const {
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    return anim ? &anim->transform() : nullptr;
}

void ChameleonItem::Brust(Action Complete, ItemType type) {
    // The base gets no callback; Co_Brust alone holds Complete and calls it.
    Item::Brust(nullptr, ItemType::None);
    StartRoutine(Co_Brust(std::move(Complete), type));
}

engine::Routine ChameleonItem::Co_Brust(Action Complete, ItemType type) {
    Board* cell = board();
    if (m_BrustEffect && type != ItemType::None && cell && EffectManager::Instance())
        EffectManager::Instance()->LineBombEffect(cell->GetBoardPos(), ColorType::None);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

float ChameleonItem::GetAnimTime(int skipframe) const {
    const engine::SpriteAnimation* anim = SpriteAnim.Get();
    if (!anim || anim->framesPerSecond == 0) return 0;
    // The frames of the current run, counted from the full list the run was cut from.
    const int c = static_cast<int>(m_Color);
    const int frames = c >= 1 && c <= static_cast<int>(List_ChangeAnim.size())
                           ? static_cast<int>(List_ChangeAnim[static_cast<size_t>(c - 1)].size())
                           : anim->frameCount();
    // With 12 frames at 20 per second and a skip of 2 this is 0.05 * 10 = 0.5 s. The absolute
    // value is needed because a backwards run leaves the speed negative.
    return (1.0f / std::fabs(anim->framesPerSecond)) * static_cast<float>(std::max(0, frames - skipframe));
}

void ChameleonItem::Animation_Change(int skipframe) { PlayChange(skipframe, false); }

void ChameleonItem::Animation_Change_Reverse(int skipframe) { PlayChange(skipframe, true); }

void ChameleonItem::PlayChange(int skipframe, bool reverse) {
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    engine::Transform* obj = AnimObject();
    const int c = static_cast<int>(m_Color);
    if (!anim || !obj || c < 1 || c > static_cast<int>(List_ChangeAnim.size())) return;
    if (obj->parent()) obj->parent()->SetLocalPosition({0, 0, 0});
    obj->SetLocalScale({1, 1, 1});
    // Starting `skipframe` frames in: the run is the list without its first (or, played
    // backwards, its last) frames.
    std::vector<std::string> frames = List_ChangeAnim[static_cast<size_t>(c - 1)];
    // Keeps the cut inside the list: a skip of 9 on 6 frames drops 6, and a negative one drops
    // none.
    const size_t skip = std::min(frames.size(), static_cast<size_t>(std::max(0, skipframe)));
    if (reverse) frames.erase(frames.end() - static_cast<std::ptrdiff_t>(skip), frames.end());
    else frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(skip));
    if (frames.empty()) return;
    // The sign sets the direction, and fabs clears the one left by the previous run.
    anim->framesPerSecond = reverse ? -std::fabs(anim->framesPerSecond) : std::fabs(anim->framesPerSecond);
    anim->loop = false;
    anim->onFinished.RemoveAll();
    // The handler holds a Ref, as the piece may be gone when the animation ends.
    engine::Ref<ChameleonItem> self(this);
    anim->onFinished.Add(this, "change", [self] {
        ChameleonItem* me = self.Get();
        engine::Transform* o = me ? me->AnimObject() : nullptr;
        if (!o) return;
        if (o->parent()) o->parent()->SetLocalPosition(me->_OriginPos);
        o->SetLocalScale(me->_OriginScale);
    });
    anim->SetFrames(std::move(frames));
    anim->ResetToBeginning();
    if (!reverse) SoundManager::Instance()->PlayEffect("magicbook_color_change", false, 1);
}
