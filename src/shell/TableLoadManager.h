#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class UISprite;
}

// A second table loader with its own progress bar. Nothing in the game starts it; the
// game manager's start-up reads the tables itself.
class TableLoadManager : public engine::Component {
public:
    static TableLoadManager* instans;

    int m_MaxProcess = 10;
    int m_Process = 0;
    engine::Ref<engine::UISprite> Progress_bar; // a filled sprite
    bool isStateEnd = false;

    void Init();
    void TableLoadPlus();
    void CheckState() { isStateEnd = true; }
    void CheckVersion() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Process();
    engine::Routine TableDataLoad();
};
