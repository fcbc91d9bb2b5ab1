#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class GameObject;
}

// A lightning bolt drawn from one object to another, with a spark marking its end, for a set
// time; then it hands itself back to the pool. The bolt is a beam sprite stretched between
// the two objects each frame; its sheet columns (the bolt's jaggedness) go by the distance.
class RainbowEffect : public engine::Component {
public:
    RainbowEffect();

    engine::Ref<engine::SpriteRenderer> m_LightningBolt; // the bolt's drawing
    engine::Ref<engine::SpriteRenderer> m_Point;
    engine::Ref<engine::GameObject> m_Start, m_End;
    engine::Vec3 startOffset, endOffset; // the bolt's offsets at its two ends
    int columns = 1;

    void SetInfo(engine::GameObject* start, engine::GameObject* end, float dis, float time, float z);
    void ReStore();

    // Sheet columns by the distance: below 2 → 4, below 4 → 3, below 6 → 2, else 1.
    static int ColumnsFor(float distance);

protected:
    void LateUpdate() override;

private:
    void DrawBolt();
};
