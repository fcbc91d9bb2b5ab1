/*
 * Rebuilds the whole label text from the stored entries after each add, clear or scroll. A direct
 * change to visibleLines or textLabel shows only at the next of these calls.
 */
#include "engine/ui/UITextList.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"

namespace engine {

Label* UITextList::TextLabel() { return textLabel ? textLabel : GetComponent<Label>(); }

void UITextList::Add(const std::string& text) {
    entries_.push_back(text);
    Refresh();
}

void UITextList::Clear() {
    entries_.clear();
    Refresh();
}

void UITextList::SetScrollValue(float value) {
    scroll_ = Clamp01(value);
    Refresh();
}

void UITextList::Refresh() {
    Label* label = TextLabel();
    if (!label) return;
    const int n = static_cast<int>(entries_.size());
    const int hidden = n > visibleLines ? n - visibleLines : 0;
    // Rounds to the nearest row: 20 entries with 8 visible hide 12, and scroll 0.3 gives 4.1, so
    // rows 4 to 11 show.
    const int first = static_cast<int>(scroll_ * static_cast<float>(hidden) + 0.5f);
    std::string text;
    for (int i = first; i < n && i < first + visibleLines; ++i) {
        if (!text.empty()) text += "\n";
        text += entries_[static_cast<size_t>(i)];
    }
    label->SetText(text);
}

} // namespace engine
