/*
 * Builds and plays the effect that turns a stage cell's cracked board into scattered pieces. Build
 * creates the child objects, Init returns them to the unbroken look, and Run starts the Play
 * routine, which changes the look between timed waits. The owner's callback waits in OnComplete
 * and is delivered through Complete, either when the board breaks or when the object is disabled
 * before that.
 */
#include "ui/meta/worldmap/BreakableStage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

BreakableStage* BreakableStage::Build(engine::GameObject& go) {
    auto* self = go.AddComponent<BreakableStage>();
    auto make = [&go](const char* name, const char* sprite, float size, int depth) {
        engine::GameObject* child = engine::GameObject::Create(name, &go.transform());
        auto* s = child->AddComponent<engine::UISprite>(sprite);
        s->SetSize(size, size);
        s->SetDepth(depth);
        return s;
    };
    self->StageImage = engine::Ref<engine::UISprite>(make("StageImage", WorldMapSprites::StageOpen, 100, 11));
    self->BreakBoard = engine::Ref<engine::GameObject>(&make("BreakBoard", WorldMapSprites::BreakBoard, 100, 12)->gameObject());
    engine::GameObject* pieces = engine::GameObject::Create("Pieces", &go.transform());
    // The index gives the corners of a square: 0 is (-40, -40), 1 is (40, -40), 2 is (-40, 40) and
    // 3 is (40, 40). Depth 13 draws the pieces over the board at 12.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* p = engine::GameObject::Create("Piece", &pieces->transform());
        p->transform().SetLocalPosition({(i % 2 ? 40.0f : -40.0f), (i / 2 ? 40.0f : -40.0f), 0});
        auto* s = p->AddComponent<engine::UISprite>(WorldMapSprites::StageLocked);
        s->SetSize(30, 30);
        s->SetDepth(13);
    }
    pieces->SetActive(false);
    self->Pieces = engine::Ref<engine::GameObject>(pieces);
    return self;
}

void BreakableStage::Init(engine::Transform* background) {
    gameObject().SetActive(false);
    if (engine::UISprite* s = StageImage.Get()) s->SetSprite(WorldMapSprites::StageOpen);
    if (engine::GameObject* b = BreakBoard.Get()) b->SetActive(true);
    if (engine::GameObject* p = Pieces.Get()) p->SetActive(false);
    if (background) transform().SetParent(background, false);
    isDirty = false;
    OnComplete.RemoveAll();
}

void BreakableStage::Run(std::function<void()> onComplete) {
    if (isDirty) {
        engine::LogError("BreakableStage is not clean.");
        return;
    }
    // Stays set after the effect has ended; Init is what clears it.
    isDirty = true;
    if (onComplete) OnComplete.Add(std::move(onComplete));
    // Init left the object inactive, so it is switched on before the routine starts.
    gameObject().SetActive(true);
    StartRoutine(Play());
}

// An empty list means the owner was already told, which makes the later call from OnDisable do
// nothing.
void BreakableStage::Complete() {
    if (OnComplete.empty()) return;
    OnComplete.Invoke();
    OnComplete.RemoveAll();
}

// With the default delays the callback runs at 0.4 seconds, while the pieces still show, and the
// object hides at about 1 second.
engine::Routine BreakableStage::Play() {
    co_await engine::WaitSeconds(PreDelay);
    if (engine::GameObject* b = BreakBoard.Get()) b->SetActive(false);
    if (engine::GameObject* p = Pieces.Get()) p->SetActive(true);
    Complete();
    co_await engine::WaitSeconds(BrokenDelay);
    gameObject().SetActive(false);
}

// An owner waiting for the break is still told when the cell goes away during PreDelay.
void BreakableStage::OnDisable() { Complete(); }
