#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/ingame/LoadingType.h"

// The screen-wide overlay shown while a blocking request runs (not a popup of the list).
// The popup manager holds full-screen ads back while it is shown.
class Loading : public Manager<Loading> {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> loading1;
    engine::Ref<engine::GameObject> loading2;
    bool m_isShow = false;

    void SetShow(bool v, LoadingType type);

protected:
    void OnCreate() override;
    void Start() override;
};
