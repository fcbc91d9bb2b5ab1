/*
 * Finds and keeps the object's own label when none is assigned, then writes the current language's
 * text; without a label it does nothing.
 */
#include "shell/TextLocalization.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "shell/TableDataManager.h"

void TextLocalization::Localize() {
    if (!Text) Text = engine::Ref<engine::Label>(gameObject().GetComponent<engine::Label>());
    if (engine::Label* label = Text.Get()) label->SetText(TableDataManager::Instance()->GetLocalizeText(TextIndex));
}
