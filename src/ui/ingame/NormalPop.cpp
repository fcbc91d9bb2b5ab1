/*
 * Closes through Parent_Pop's animation; without that component the click does nothing.
 */
#include "ui/ingame/NormalPop.h"

#include "engine/GameObject.h"
#include "ui/ingame/Parent_Pop.h"

void NormalPop::ExitClick() {
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
}
