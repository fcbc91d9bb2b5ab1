#pragma once
#include "engine/render/RenderGroup.h"

#include <string>

namespace engine {

class Camera;
class GameObject;

// The root of the interface: everything below it is on the UI layer, drawn after the
// world by the UI camera. Its scale makes one local unit one design pixel: the design
// height fills the UI camera's view (orthographic size 1), so children are placed in design
// pixels from the screen's centre.
class UIRoot : public RenderGroup {
public:
    UIRoot();

    int manualWidth = 540;
    int manualHeight = 960;
    // Which design edge fills the screen: the height (the default), or the width, so that a
    // screen narrower than the design shows the whole width. Both: the one that fits inside.
    bool fitWidth = false;
    bool fitHeight = true;
    void SetDesignSize(int width, int height);
    void SetFit(bool width, bool height);
    // World units per design pixel.
    float pixelSize() const;

    // A root object with a UI camera child ("Camera"), as a scene wants it.
    static UIRoot* Create(const std::string& name = "UI Root", int designWidth = 540, int designHeight = 960);
    Camera* uiCamera() const;

protected:
    void Awake() override;

private:
    void ApplyScale();
};

} // namespace engine
