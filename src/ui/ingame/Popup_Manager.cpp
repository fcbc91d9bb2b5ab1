#include "ui/ingame/Popup_Manager.h"

#include "engine/Transform.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/MissionPop.h"

#include <algorithm>
#include <string>

void Popup_Manager::Awake() {
    gameObject().DontDestroyOnLoad();
    if (popup_list.empty()) {
        popup_list.resize(PopupCount);
        for (int i = 0; i < PopupCount; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Popup" + std::to_string(i), &transform());
            if (i == 4) go->AddComponent<GameContinuePop>();
            if (i == 6) go->AddComponent<MissionPop>();
            go->SetActive(false);
            popup_list[i] = engine::Ref<engine::GameObject>(go);
        }
    }
    Init();
}

void Popup_Manager::Init() {
    for (auto& entry : popup_list)
        if (entry) entry->SetActive(false);
    beforeindex = -1;
    popup_stack.clear();
}

void Popup_Manager::Popup_Push() {
    const int i = popup_index;
    if (i == beforeindex) return; // the popup last pushed, pushed again before any pop
    beforeindex = i;
    popup_stack.push_back(i);
    pushes.push_back(i);
    if (i >= 0 && i < static_cast<int>(popup_list.size()) && popup_list[i]) popup_list[i]->SetActive(true);
}

void Popup_Manager::Popup_Pop() {
    ++pops;
    beforeindex = -1;
    if (popup_stack.empty()) return;
    const int j = popup_stack.back();
    popup_stack.pop_back();
    // A popup pushed twice stays shown while it is still on the stack.
    const bool stillOpen = std::find(popup_stack.begin(), popup_stack.end(), j) != popup_stack.end();
    if (!stillOpen && j >= 0 && j < static_cast<int>(popup_list.size()) && popup_list[j])
        popup_list[j]->SetActive(false);
}

bool Popup_Manager::isPopupAlive(int index) const {
    if (std::find(popup_stack.begin(), popup_stack.end(), index) == popup_stack.end()) return false;
    if (index < 0 || index >= static_cast<int>(popup_list.size())) return false;
    engine::GameObject* go = popup_list[index].Get();
    return go && go->activeInHierarchy();
}
