/*
 * Switches a jam panel between its stage and versus sprites; replacing List_Sprite makes later
 * SetSprite calls draw from the chosen set.
 */
#include "pieces/panels/JamBasePanel.h"

#include "shell/GameManager.h"

bool JamBasePanel::InPVP() { return GameManager::EqualCurrentGameState(GAMESTATE::PVP); }

void JamBasePanel::UseSet(bool inGame) {
    ShowSprite(inGame ? _Default_Sprite_InGame : _Default_Sprite_PVP);
    List_Sprite = inGame ? _List_Sprite_InGame : _List_Sprite_PVP;
}

void JamBasePanel::OnDisable() {
    if (!_OriginSprite.empty()) ShowSprite(_OriginSprite);
}
