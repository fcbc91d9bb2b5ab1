#pragma once
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {

class Label;

// The toolkit's scrolling text list: entries added at the end, shown through a label
// (`textLabel`, on the same object unless set) from the scroll position on.
class UITextList : public Component {
public:
    Label* textLabel = nullptr;
    int visibleLines = 8;

    void Add(const std::string& text);
    void Clear();
    const std::vector<std::string>& entries() const { return entries_; }
    // 0 shows the oldest entries, 1 the newest.
    float scrollValue() const { return scroll_; }
    void SetScrollValue(float value);

private:
    void Refresh();
    Label* TextLabel();
    std::vector<std::string> entries_;
    float scroll_ = 0;
};

} // namespace engine
