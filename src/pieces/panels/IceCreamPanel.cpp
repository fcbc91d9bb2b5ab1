/*
 * Shows an idle animation that fits the layers left and takes a layer per hit. Init and Brust both
 * go through Animation_Idle, which picks its frames by the current Defence. The frame table, the
 * block count and the hit flag are static and shared by all blocks.
 */
#include "pieces/panels/IceCreamPanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"

int IceCreamPanel::m_Count = 0;
bool IceCreamPanel::m_IceCreamBrust = false;
std::vector<std::vector<std::string>> IceCreamPanel::List_IdleFrameInfo;

void IceCreamPanel::Awake() {
    Panel::Awake();
    // Filled only while empty, so later blocks reuse these frames and their own lists are not
    // read.
    if (List_IdleFrameInfo.empty()) List_IdleFrameInfo = {List_IdleAnimSprite_1, List_IdleAnimSprite_2, List_IdleAnimSprite_3};
}

void IceCreamPanel::OnEnable() { m_Count += 1; }
void IceCreamPanel::OnDisable() { m_Count -= 1; }

void IceCreamPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
    Animation_Idle();
}

void IceCreamPanel::Animation_Idle() {
    if (!SpriteAnim)
        if (engine::SpriteRenderer* sr = m_SpriteRender.Get())
            SpriteAnim = engine::Ref<engine::SpriteAnimation>(sr->gameObject().GetComponent<engine::SpriteAnimation>());
    // Two layers use entry 1. At Defence 0 the unsigned k would wrap to a huge value, which the
    // tests below reject before indexing.
    const size_t k = static_cast<size_t>(Defence - 1);
    if (!SpriteAnim || Defence < 1 || k >= List_IdleFrameInfo.size() || List_IdleFrameInfo[k].empty()) {
        engine::LogError("Fly animation err: no idle frames for " + std::to_string(Defence) + " layers");
        return;
    }
    SpriteAnim->framesPerSecond = 4;
    SpriteAnim->loop = true;
    SpriteAnim->SetFrames(List_IdleFrameInfo[k]);
}

void IceCreamPanel::Animation_Stop() {
    if (SpriteAnim) SpriteAnim->Pause();
    StopAllRoutines();
}

void IceCreamPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    LayerDown();
    // A block with no layers left has no idle frames, so the animation is not restarted.
    if (Defence > 0) Animation_Idle();
    if (EffectManager* fx = EffectManager::Instance()) {
        const engine::Vec3 at = CellPosition();
        // Chosen by the layers left: a hit on a two-layer block leaves 1 and plays effect 3.
        if (Defence <= 0) {
            for (int i : {0, 1, 2}) fx->IceCreamEffect(at, i);
        } else if (Defence == 1) {
            fx->IceCreamEffect(at, 3);
        } else {
            for (int i : {4, 4, 5, 5}) fx->IceCreamEffect(at, i);
        }
    }
    PlaySound(SoundClips::Effect_IceCream_Removed);
    m_IceCreamBrust = true;
    if (Complete) Complete(true, this);
}

void IceCreamPanel::MissionApply() { ReportMission(MissionType::IceCream, MissionKind::IceCream); }
