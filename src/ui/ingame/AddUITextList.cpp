/*
 * Copies the label's text once in Awake and adds that copy to the list on each enable, so later
 * label changes are not picked up. The list's own label is preferred over one on this object.
 */
#include "ui/ingame/AddUITextList.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UITextList.h"

void AddUITextList::Awake() {
    m_UITextList = GetComponent<engine::UITextList>();
    if (m_UITextList)
        if (engine::Label* label = m_UITextList->textLabel ? m_UITextList->textLabel : GetComponent<engine::Label>())
            m_Text = label->text();
}

void AddUITextList::OnEnable() {
    if (!m_UITextList) return;
    m_UITextList->SetScrollValue(0);
    m_UITextList->Add(m_Text);
}
