/*
 * Scales the root so that design pixels map onto a UI camera view two world units high. Awake,
 * SetDesignSize and SetFit each end in ApplyScale, which writes the scale from pixelSize. A direct
 * change to the design fields, or a new screen size, shows only after the next such call.
 */
#include "engine/ui/UIRoot.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

namespace engine {

UIRoot::UIRoot() { groupLayer = kUILayer; }

void UIRoot::Awake() { ApplyScale(); }

void UIRoot::SetDesignSize(int width, int height) {
    if (width > 0) manualWidth = width;
    if (height > 0) manualHeight = height;
    ApplyScale();
}

void UIRoot::SetFit(bool width, bool height) {
    fitWidth = width;
    fitHeight = height;
    ApplyScale();
}

float UIRoot::pixelSize() const {
    const float byHeight = manualHeight > 0 ? 2.0f / manualHeight : 1.0f;
    const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
    const float byWidth = manualWidth > 0 ? 2.0f * aspect / manualWidth : 1.0f;
    // The smaller scale keeps both edges in view: a 540 x 960 design on a 1000 x 2000 screen gives
    // 1/480 by height and 1/540 by width, so width wins.
    if (fitWidth && fitHeight) return byHeight < byWidth ? byHeight : byWidth;
    return fitWidth ? byWidth : byHeight;
}

void UIRoot::ApplyScale() {
    const float s = pixelSize();
    transform().SetLocalScale({s, s, s});
}

UIRoot* UIRoot::Create(const std::string& name, int designWidth, int designHeight) {
    GameObject* root = GameObject::Create(name);
    auto* ui = root->AddComponent<UIRoot>();
    ui->SetDesignSize(designWidth, designHeight);
    GameObject* camObject = GameObject::Create("Camera", &root->transform());
    camObject->transform().SetLocalPosition({0, 0, 0});
    camObject->AddComponent<Camera>()->SetUI(true);
    return ui;
}

Camera* UIRoot::uiCamera() const { return gameObject().GetComponentInChildren<Camera>(); }

} // namespace engine
