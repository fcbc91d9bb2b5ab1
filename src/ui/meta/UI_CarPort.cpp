/*
 * Clears the game manager's m_startCarport flag when this screen starts.
 */
#include "ui/meta/UI_CarPort.h"

#include "shell/GameManager.h"

void UI_CarPort::StartUI() {
    if (GameManager* gm = GameManager::Instance()) gm->m_startCarport = false;
}
