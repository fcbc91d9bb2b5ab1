/*
 * Shows one picked notice out of text_spr, then gives the whole object back to ObjectPool through
 * a delayed call made by name.
 */
#include "ui/ingame/Text_Ani.h"

#include "board/ObjectPool.h"

void Text_Ani::Awake() {
    // Invoke in SetTextAni looks the method up by this name, so the two strings must match.
    RegisterMethod("Restore", [this] { Restore(); });
}

void Text_Ani::SetTextAni(int index) {
    for (auto& t : text_spr)
        if (t) t->SetActive(false);
    // An index outside the list leaves every notice hidden, yet the object still goes back on
    // time.
    if (index >= 0 && index < static_cast<int>(text_spr.size()) && text_spr[index]) {
        text_spr[index]->SetActive(true);
        sel_spr = text_spr[index];
    }
    Invoke("Restore", kShowSeconds);
}

void Text_Ani::Restore() {
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&gameObject());
}
