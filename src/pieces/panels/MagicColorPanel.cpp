/*
 * Answers bursts as no hit and plays the tile's sprite frames on timed delays.
 */
#include "pieces/panels/MagicColorPanel.h"

#include "engine/tween/Tweens.h"

void MagicColorPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    m_IsRotate = false;
}

void MagicColorPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

void MagicColorPanel::CreateAnimation() {
    const int n = static_cast<int>(List_Sprite.size());
    if (n == 0) return;
    // Looked up again at each tick, as the panel may be gone by then.
    engine::Ref<MagicColorPanel> self(this);
    // With 3 frames, k runs from 0 to 6 and shows 1, 2, 3, 1, 2, 3, 1, the last after 0.36 s.
    for (int k = 0; k <= 2 * n; ++k) {
        const int frame = k == 2 * n ? 1 : k % n + 1;
        engine::Tweens::Delay(0.06f * static_cast<float>(k), [self, frame] {
            if (MagicColorPanel* p = self.Get()) p->SetSprite(frame);
        }).SetTarget(this);
    }
}
