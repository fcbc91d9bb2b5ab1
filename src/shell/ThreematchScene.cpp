/*
 * Assembles the match-3 scene in code and starts stages in it. The helpers build the templates for
 * cells, normal pieces, floors and holes, and the field's outline; Build creates the managers,
 * hands them these objects by reference and starts the match manager last. Build must run before
 * either StartStage, which otherwise logs an error and returns false. Both StartStage forms end
 * the same way: they store the stage number, clear a popup flag and pass a shared Stage to
 * MatchManager.
 */
#include "shell/ThreematchScene.h"

#include "board/Board.h"
#include "board/BoardSprites.h"
#include "board/Border.h"
#include "board/GravityDisplayer.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "pieces/items/PowerItemTemplates.h"
#include "pieces/items/StageItemTemplates.h"
#include "pieces/panels/DefaultPanel.h"
#include "pieces/panels/EmptyPanel.h"
#include "pieces/panels/PanelManager.h"
#include "pieces/panels/PanelTemplates.h"
#include "pieces/panels/TurnObstacleTemplates.h"
#include "shell/GameManager.h"
#include "stages/DataManager.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

namespace {
using engine::GameObject;

// The sprite of a piece or panel sits on a child, so hiding it leaves the piece in play.
engine::SpriteRenderer* AddSpriteChild(GameObject& go, const std::string& sprite) {
    GameObject* child = GameObject::Create("Sprite", &go.transform());
    return child->AddComponent<engine::SpriteRenderer>(sprite);
}

// A cell with its drop-direction arrow on a child, transparent until played.
GameObject* MakeCellTemplate() {
    return GameObject::CreateTemplate("Board", [](GameObject& go) {
        go.AddComponent<Board>();
        engine::SpriteRenderer* arrow = AddSpriteChild(go, BoardSprites::ArrowU);
        arrow->SetColor({1, 1, 1, 0});
        auto* g = go.AddComponent<GravityDisplayer>();
        // One renderer serves all four directions: the displayer holds the child as its target and
        // has the four arrow sprites to choose from.
        g->target = engine::Ref<engine::SpriteRenderer>(arrow);
        g->DropDirections = {BoardSprites::ArrowU, BoardSprites::ArrowD, BoardSprites::ArrowL, BoardSprites::ArrowR};
        // The arrow fades in over the first quarter, stays opaque until 0.7 and is transparent
        // again at 1, so it ends a run as it began.
        g->alphaCurve = engine::AnimationCurve({{0, 0}, {0.25f, 1}, {0.7f, 1}, {1, 0}});
        g->positionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    });
}

GameObject* MakeNormalItemTemplate() {
    return GameObject::CreateTemplate("NormalItem", [](GameObject& go) {
        auto* item = go.AddComponent<NormalItem>();
        // Cleared first so that positions follow the colours whatever the component starts with:
        // entry 0 is colour 1 and entry 5 is colour 6.
        item->List_KindSprite.clear();
        for (int c = 1; c <= 6; ++c) item->List_KindSprite.push_back(BoardSprites::PieceSprite(static_cast<ColorType>(c)));
        item->DestoryScore = 20;
        item->CreateScore = 0;
        // The child starts with the colour 1 sprite, so the list must be filled before this line.
        AddSpriteChild(go, item->List_KindSprite.front());
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        // The box takes the size of a board cell; it sits on the piece itself, not on the sprite
        // child.
        box->size = {MatchDefine::BoardWidth, MatchDefine::BoardHeight};
    });
}

GameObject* MakeDefaultPanelTemplate() {
    return GameObject::CreateTemplate("DefaultPanel", [](GameObject& go) {
        auto* p = go.AddComponent<DefaultPanel>();
        p->List_Sprite = {BoardSprites::FloorA, BoardSprites::FloorB};
        AddSpriteChild(go, BoardSprites::FloorA);
    });
}

// A hole holds no piece, lets pieces fall through, takes no hit and is never removed.
GameObject* MakeEmptyPanelTemplate() {
    return GameObject::CreateTemplate("EmptyPanel", [](GameObject& go) {
        auto* p = go.AddComponent<EmptyPanel>();
        p->List_Sprite = {BoardSprites::Hole};
        // The flags are written out in full, so a hole does not depend on the defaults of
        // EmptyPanel. ItemDrop is the one that is true.
        p->ItemExist = false;
        p->ItemDrop = true;
        p->ItemMatch = false;
        p->ItemSwitch = false;
        p->ItemBrust = false;
        p->PanelBrust = false;
        p->PanelDestroy = false;
        p->ArountBrust = false;
        p->TogetherMission = false;
        AddSpriteChild(go, BoardSprites::Hole);
    });
}

// The outline lies over the field: cell (x, y) of the outline's space is the cell at
// (0.72 x, -0.72 y) of the field, so rows go down.
Border* MakeBorder(GameObject& field) {
    GameObject* go = GameObject::Create("Border", &field.transform());
    // The cameras stand at z = -20, so a negative z puts the outline on their side of the field.
    go->transform().SetLocalPosition({0, 0, -0.5f});
    go->transform().SetLocalScale({1, -1, 1});
    auto* line = go->AddComponent<engine::MeshRenderer>();
    line->SetSprite(BoardSprites::BorderLine);
    auto* border = go->AddComponent<Border>();
    // One cell is 72 pixels here and 0.72 units in the field, so a new cell size has to be changed
    // in both places or the outline drifts off the cells. The corner radius of 18 is a quarter of
    // a cell.
    border->BlockPixel = 72;
    border->round = 18;
    border->lineWidth = 8;
    border->lineUVScale = 3;
    return border;
}

template <class T>
T* AddManager(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
}
} // namespace

namespace ThreematchScene {

void Build() {
    // The sprites are registered before any template below asks for them by name.
    BoardSprites::Register();

    GameObject* poolObj = GameObject::Create("ObjectPool");
    // The pointer is kept because the pool gets its field object only further down, once the field
    // exists.
    ObjectPool* pool = poolObj->AddComponent<ObjectPool>();

    GameManager* gm = AddManager<GameManager>("GameManager");

    GameObject* boardCamObj = GameObject::Create("MatchCamera");
    boardCamObj->SetTag("MainCamera");
    boardCamObj->transform().SetPosition({0, 0, -20});
    auto* boardCam = boardCamObj->AddComponent<engine::Camera>();
    boardCam->orthographicSize = 6.4f;
    GameObject* uiCamObj = GameObject::Create("UICamera");
    uiCamObj->transform().SetPosition({0, 0, -20});
    auto* uiCam = uiCamObj->AddComponent<engine::Camera>();
    uiCam->SetUI(true);
    // The game manager is created before the cameras, so its references to them are filled in
    // afterwards.
    gm->MatchCamera = engine::Ref<engine::Camera>(boardCam);
    gm->UICamera = engine::Ref<engine::Camera>(uiCam);

    AddManager<UI_ThreeMatch>("UI_ThreeMatch");
    Popup_Manager::INSTANCE();
    SoundManager::Instance();
    AddManager<EffectManager>("EffectManager");
    AddManager<TutorialManager>("TutorialManager");
    AddManager<MissionManager>("MissionManager");

    ItemManager* items = AddManager<ItemManager>("ItemManager");
    // Each entry pairs a type with the template for it; the Register calls below receive the same
    // manager to add their own.
    items->List_Item.push_back({ItemType::Normal, engine::Ref<GameObject>(MakeNormalItemTemplate())});
    PowerItemTemplates::Register(*items);
    StageItemTemplates::Register(*items);

    PanelManager* panels = AddManager<PanelManager>("PanelManager");
    panels->List_Panel.push_back({PanelType::Default_Full, engine::Ref<GameObject>(MakeDefaultPanelTemplate())});
    panels->List_Panel.push_back({PanelType::Default_Empty, engine::Ref<GameObject>(MakeEmptyPanelTemplate())});
    PanelTemplates::Register(*panels);
    // This call needs both managers, so it has to stay below the creation of items and panels.
    TurnObstacleTemplates::Register(*panels, *items);
    StageItemTemplates::RegisterBearStart(*panels);

    GameObject* field = GameObject::Create("GameField");
    field->AddComponent<engine::RenderGroup>();
    // The pool and the match manager must refer to the same field object; the match manager gets
    // it a few lines below.
    pool->_FieldObj = engine::Ref<GameObject>(field);

    MatchManager* match = AddManager<MatchManager>("MatchManager");
    match->GameField = engine::Ref<GameObject>(field);
    match->Board_Prefab = engine::Ref<GameObject>(MakeCellTemplate());
    // The outline is made a child of the field, so it moves with the field.
    match->m_Border = engine::Ref<Border>(MakeBorder(*field));
    match->m_DataSet = 0;
    // Started only after the field, the cell template, the outline and the data set are in place;
    // anything the manager needs at its start belongs above this line.
    match->EnsureStarted();
}

bool StartStage(int stage) {
    // No match manager means that Build has not run.
    MatchManager* match = MatchManager::Instance();
    if (!match) {
        engine::LogError("StartStage: the stage scene is not built");
        return false;
    }
    // The record is loaded before anything is changed, so a failed load leaves the stage number,
    // the popup flag and the current game as they were.
    auto record = DataManager::LoadStage(stage, 0);
    if (!record) return false;
    match->m_StageIndex = stage;
    if (Popup_Manager* pm = Popup_Manager::INSTANCE()) pm->add_displaychk = false;
    // The loaded record is moved into the shared Stage, so it must not be used after this line.
    match->StartGame(std::make_shared<Stage>(std::move(*record)));
    return true;
}

bool StartStage(std::shared_ptr<Stage> stage, int stageNumber) {
    MatchManager* match = MatchManager::Instance();
    // A null stage is refused in the same way as a scene that is not built, with the same log
    // line.
    if (!match || !stage) {
        engine::LogError("StartStage: the stage scene is not built");
        return false;
    }
    // The number is only stored; the content comes entirely from the given record, and no stage
    // file is read.
    match->m_StageIndex = stageNumber;
    if (Popup_Manager* pm = Popup_Manager::INSTANCE()) pm->add_displaychk = false;
    match->StartGame(std::move(stage));
    return true;
}

} // namespace ThreematchScene
