/*
 * Builds the game's scenes in code and registers the builders with the engine under the names that
 * LoadScene uses. The logo builder wires two sprite objects into a Splash, which later loads
 * "Threematch". BuildMain first builds the stage scene, then lays a camera, the screens and an
 * info overlay over it. It hands these to the GameManager through its fields and raises runStartUp
 * at the end.
 */
#include "shell/MainScene.h"

#include "shell/ThreematchScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "pvp/UI_PVP.h"
#include "shell/GameManager.h"
#include "shell/GoogleLogo.h"
#include "shell/ShellSprites.h"
#include "shell/Splash.h"
#include "shell/Timechk.h"
#include "shell/tempAppInfo.h"
#include "board/MatchManager.h"
#include "ui/ingame/RewardBox.h"
#include "ui/ingame/UI_ADPresent.h"
#include "ui/ingame/UI_ThreeMatch.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/UI_CarPort.h"
#include "ui/meta/UI_Main.h"
#include "ui/meta/UI_WorldMap.h"

namespace MainScene {

namespace {
using engine::GameObject;

constexpr int kDesignWidth = 540;
constexpr int kDesignHeight = 960;
constexpr float kLogoSize = 256;

// Puts the camera at z -20 and leaves its depth alone; a caller that stacks cameras sets depth on
// the result, as BuildMain does.
engine::Camera* MakeCamera(const std::string& name, engine::Color background) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({0, 0, -20});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

engine::UIRoot* MakeUIRoot() {
    GameObject* go = GameObject::Create("UI Root");
    auto* root = go->AddComponent<engine::UIRoot>();
    root->SetDesignSize(kDesignWidth, kDesignHeight);
    return root;
}

// The object gets its parent when it is created, so T is already under the UI root when it is
// attached.
template <class T>
T* AddRoot(engine::UIRoot& ui, const std::string& name) {
    return GameObject::Create(name, &ui.transform())->AddComponent<T>();
}

void BuildIntro() {
    MakeCamera("Main Camera", engine::Color{1, 1, 1, 1});
    GameObject::Create("GoogleLogo")->AddComponent<GoogleLogo>();
}

void BuildLogo() {
    // Registers the names the two logo sprites below refer to.
    ShellSprites::Register();
    MakeCamera("Main Camera", engine::Color{1, 1, 1, 1});
    engine::UIRoot* ui = engine::UIRoot::Create("UI Root", kDesignWidth, kDesignHeight);
    auto logo = [ui](const char* name, const char* sprite) {
        GameObject* go = GameObject::Create(name, &ui->transform());
        go->AddComponent<engine::UISprite>(sprite)->SetSize(kLogoSize, kLogoSize);
        return engine::Ref<GameObject>(go);
    };
    GameObject* splashObj = GameObject::Create("Splash");
    GameObject::Create("Timechk")->AddComponent<Timechk>();
    // Splash::Awake does not touch the two logo references, but Start does and skips a null one,
    // so they must be filled before Start runs.
    auto* splash = splashObj->AddComponent<Splash>();
    splash->googlelogo = logo("StudioLogo", ShellSprites::StudioLogo);
    splash->companylogo = logo("CompanyLogo", ShellSprites::CompanyLogo);
}
} // namespace

void BuildMain() {
    ThreematchScene::Build();
    GameManager* gm = GameManager::Instance();
    // Over the board while the title or the map is up (the map's own pictures come with it).
    engine::Camera* worldCam = MakeCamera("WorldCamera", engine::Color::FromBytes(30, 60, 40, 255));
    worldCam->depth = 1;
    gm->WorldCamera = engine::Ref<engine::Camera>(worldCam);
    gm->m_WorldMap = engine::Ref<GameObject>(GameObject::Create("WorldMap"));

    GameObject::Create("StageItemManager")->AddComponent<StageItemManager>();
    engine::UIRoot* ui = MakeUIRoot();
    // Emptied first so that screens of an earlier build do not linger. The order is main, world
    // map, stage, PVP, car port; the stage entry is added only when a stage screen exists.
    gm->m_UIRootInfo.clear();
    gm->m_UIRootInfo.emplace_back(AddRoot<UI_Main>(*ui, "UI_Main"));
    gm->m_UIRootInfo.emplace_back(AddRoot<UI_WorldMap>(*ui, "UI_WorldMap"));
    // The stage screen is looked up, not created here; without one the reward box and the gift box
    // are skipped too.
    if (UI_ThreeMatch* stage = UI_ThreeMatch::Instance()) {
        gm->m_UIRootInfo.emplace_back(stage);
        // The ad balloon flies over the stage screen of the game only, never in a simulation.
        if (engine::GameObject* screen = stage->ThreeMatch_Obj.Get())
            if (MatchManager* match = MatchManager::Instance())
                match->RewardBox = engine::Ref<RewardBox>(RewardBox::Attach(screen->transform()));
        // So does the gift box (its rocking and pop-in would only be noise in a simulation).
        if (GameObject* box = stage->ADRewardObj.Get()) UI_ADPresent::Build(*box);
    }
    gm->m_UIRootInfo.emplace_back(AddRoot<UI_PVP>(*ui, "UI_PVP"));
    gm->m_UIRootInfo.emplace_back(AddRoot<UI_CarPort>(*ui, "UI_CarPort"));

    GameObject* overlay = GameObject::Create("tempAppInfo", &ui->transform());
    // Offsets from the centre of the design area: x = -270 + 10 = -260 and y = 480 - 20 = 460,
    // close to the top left corner.
    overlay->transform().SetLocalPosition({-kDesignWidth / 2.0f + 10, kDesignHeight / 2.0f - 20, 0});
    auto* info = overlay->AddComponent<tempAppInfo>();
    auto* fps = overlay->AddComponent<engine::Label>("");
    fps->fontSize = 18;
    fps->alignment = engine::TextAlignment::Left;
    fps->sortingOrder = 1000;
    info->_fps = engine::Ref<engine::Label>(fps);
    // The overlay is built even with cheats off and only hidden, so temp_app_info still gets its
    // target.
    overlay->SetActive(gm->isCheatModeOn);
    gm->temp_app_info = engine::Ref<tempAppInfo>(info);

    // Raised last, when the references above are filled, so that start-up work waiting for it
    // finds the screens in place.
    gm->runStartUp = true;
}

void Register() {
    engine::Engine& engine = engine::Engine::Current();
    engine.RegisterScene("Intro", BuildIntro);
    engine.RegisterScene("logo", BuildLogo);
    engine.RegisterScene("Threematch", BuildMain);
}

void LoadIntro() { engine::Engine::Current().LoadScene("Intro"); }

} // namespace MainScene
