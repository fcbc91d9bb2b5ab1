#pragma once
#include "board/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ingame/PopUpType.h"

#include <string>
#include <vector>

// Every popup of every screen, addressed by its index in popup_list. A caller writes the
// index into popup_index and calls Popup_Push; Popup_Pop closes the frontmost. Reached through
// INSTANCE(), which finds the manager in the scene or makes one that survives scene loads.
//
// What callers may rely on:
// - A push puts the index on the stack at once (the frontmost from then on), blocks touches
//   (m_isTouch of GameManager) and shows the popup after its kind's delay: one frame for
//   `child`, 0.2 s for `parents`, the previous push's for the kept kinds. Then its set-up runs
//   and its sound plays.
// - A push of the index last pushed, before any pop, is ignored. A popup already in the stack
//   that is pushed again moves to the top and stands there once.
// - One dimmer lies one panel depth below the frontmost popup and takes every touch behind it;
//   it is hidden once the stack is empty (and while the truck tutorial, 29, is frontmost).
// - Popup_Pop hides the frontmost, re-arms the new frontmost and then runs the after-close
//   action of the index last pushed (popup_index), at this and every later pop until the
//   next push; each action pays what it pays only once.
// - A popup popped during its push delay is not shown afterwards.
class Popup_Manager : public Singleton<Popup_Manager> {
public:
    static constexpr int PopupCount = 48;
    static constexpr float kParentsDelay = 0.2f;
    static constexpr int kDimmerDepth = 5;
    static Popup_Manager* INSTANCE() { return Instance(); }

    engine::Ref<engine::GameObject> popup_bg;
    std::vector<engine::Ref<engine::GameObject>> popup_list;
    std::vector<int> popup_stack; // back() is the frontmost
    int popup_index = 0;
    PopUpType m_popuptype = PopUpType::parents;
    int beforeindex = -1;
    bool add_displaychk = false;
    bool shoppopchk = false;
    bool isPause = false;

    void Init();
    void Popup_Push();
    // Pushes the popup of the given index (sets popup_index first).
    void Popup_Push(int index);
    void Popup_Push1();
    void Popup_Pop();
    bool isPopupAlive(int index) const;
    void MyInfoSetting();
    void OnResumePauseChk();
    void ResumeAdsChk();
    bool addisplaychk() const;
    void adddisplaysetting();

    // The component of type T on popup entry `index`, or none.
    template <class T>
    T* GetPopup(int index) const {
        if (index < 0 || index >= static_cast<int>(popup_list.size())) return nullptr;
        engine::GameObject* go = popup_list[index].Get();
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The popup class an index holds ("MissionPop"); the entry's object carries that name.
    static const char* PopupClassName(int index);
    // The panel depth of entry `index` and the dimmer's current depth.
    int PopupDepth(int index) const;
    int DimmerDepth() const;
    // The stack, bottom first, by class name (the headless driver's report).
    std::vector<std::string> StackNames() const;
    // The frontmost popup is shown and waits for the player (its opening clip has ended and
    // it is not closing).
    bool FrontmostAtRest() const;

protected:
    void OnCreate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine displaypop(int i);
    void BuildEntries();
    engine::GameObject* BuildEntry(int index);
    void SetDimmer(int depth, bool shown);
    void BackKey();
    void Rearm(int index);
    void AfterClose(int index);
    bool InStack(int index) const;
    bool AnyOpen() const { return !popup_stack.empty(); }
};
