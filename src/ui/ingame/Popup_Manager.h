#pragma once
#include "board/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

// Popups by index: a caller writes popup_index and calls Popup_Push; Popup_Pop closes the
// frontmost. Reached through INSTANCE(), which finds the manager in the scene or makes one
// that survives scene loads. Until the popup screens exist, the list holds plain entries
// (with GameContinuePop at 4 and MissionPop at 6) and every push is kept in `pushes`.
class Popup_Manager : public Singleton<Popup_Manager> {
public:
    static constexpr int PopupCount = 48;
    static Popup_Manager* INSTANCE() { return Instance(); }

    int popup_index = 0;
    std::vector<engine::Ref<engine::GameObject>> popup_list;
    std::vector<int> popup_stack; // back() is the frontmost
    int beforeindex = -1;
    bool add_displaychk = false;
    bool shoppopchk = false;
    bool isPause = false;

    void Init();
    void Popup_Push();
    void Popup_Pop();
    bool isPopupAlive(int index) const;

    // The component of type T on popup entry `index`, or none.
    template <class T>
    T* GetPopup(int index) const {
        if (index < 0 || index >= static_cast<int>(popup_list.size())) return nullptr;
        engine::GameObject* go = popup_list[index].Get();
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Indices pushed (ignored repeats left out) and the number of pops, since ClearRecord.
    std::vector<int> pushes;
    int pops = 0;
    void ClearRecord() {
        pushes.clear();
        pops = 0;
    }

protected:
    void Awake() override;
};
