#pragma once
#include "engine/Ref.h"
#include "pieces/items/Item.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class SpriteAnimation;
class SpriteRenderer;
}

// The jelly monster: it eats the pieces matched with it instead of bursting; full after
// MaxEatCnt of them, it may be tapped to select it and dropped by a tap on another cell,
// where it jumps, blasts that cell and its ring, and stands again, hungry and recoloured.
//
// Only one monster is selected (m_BrustJellyMon) or flying (JellyMon_Fly) at a time; a drop
// is refused unless the selected monster is in play and full, so a replay or the versus
// opponent calling JellyMonDrop directly cannot drop a hungry or vanished monster. Both
// marks are reset at each stage start (StageInit), so a stage left mid-flight does not block
// the next one.
class JellyMon : public Item {
public:
    std::vector<std::string> List_EatSprite_1, List_EatSprite_2, List_EatSprite_3, List_EatSprite_4,
        List_EatSprite_5, List_EatSprite_6;
    std::vector<std::string> List_FullEatSprite;
    std::vector<std::string> List_FullEatSprite_1, List_FullEatSprite_2, List_FullEatSprite_3,
        List_FullEatSprite_4, List_FullEatSprite_5, List_FullEatSprite_6;
    std::vector<std::string> List_jellEyeSprite;
    engine::Ref<engine::SpriteRenderer> jellEye;
    std::vector<std::vector<std::string>> List_EatAnim;
    std::vector<std::vector<std::string>> List_fullEatAnim;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;
    engine::Ref<engine::GameObject> TouchEffect;
    static constexpr int MaxEatCnt = 11;
    static engine::Ref<JellyMon> m_BrustJellyMon;
    int m_EatCnt = 0;
    bool EatAnim = true;
    bool EatAnimEffect = false;
    static bool firstFullJellyMon;
    static bool JellyMon_Fly;

    bool m_IsFull() const { return m_EatCnt > MaxEatCnt - 1; }

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    void SetSprite(int index) override;
    void Animation_Eat();
    void Animation_Stop();
    void EatCount() { m_EatCnt += 1; }
    void FullCheck();
    void SetFullSprite();
    void CopyJellyMon(int eatcnt);
    // Drops the selected monster on `bd`; refused during a swap touch or a flight, on a cell
    // holding a monster, and unless the selected monster is in play and full.
    static void JellyMonDrop(Board* bd);
    // Stage start: no monster selected or flying.
    static void StageInit();

    void OnMouseUp() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTouchEffect(bool on);
    void Land(engine::Ref<Board> target);
    void Regenerate(engine::Ref<Board> target, ColorType color);
    engine::Routine Co_Tutorial();
};
