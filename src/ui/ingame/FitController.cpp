/*
 * Sets the UI root's fit from the screen's ratio, at Awake for the real screen or through Fit for
 * a given size.
 */
#include "ui/ingame/FitController.h"

#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

void FitController::Awake() { Fit(engine::Screen::width(), engine::Screen::height()); }

void FitController::Fit(int screenWidth, int screenHeight) {
    if (!uiroot) uiroot = GetComponent<engine::UIRoot>();
    if (!uiroot || screenHeight <= 0) return;
    // Set first as the fallback, which also undoes a match from an earlier call.
    uiroot->SetFit(true, false);
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    for (const engine::Vec2& r : m_ListPPI_Ratio) {
        // 720 x 1280 matches an entry {9, 16}, as both divide to 0.5625; an entry with y = 0 is
        // skipped.
        if (r.y != 0 && r.x / r.y == ratio) { // exact, as the phones are listed
            uiroot->SetFit(false, true);
            return;
        }
    }
}
