#pragma once
#include "engine/Component.h"

#include <string>

namespace engine {
class UITextList;
}

// Puts its label's text into the scrolling text list on its object, once more each time the
// object is shown (scrolled back to the top).
class AddUITextList : public engine::Component {
public:
    engine::UITextList* m_UITextList = nullptr;
    std::string m_Text;

protected:
    void Awake() override;
    void OnEnable() override;
};
