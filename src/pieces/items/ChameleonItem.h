#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "pieces/items/Item.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// A piece that changes its own colour after every move: the chameleon step plays its change
// animation and gives it another of the stage's colours. It matches like a plain piece.
class ChameleonItem : public Item {
public:
    // Chameleons enabled on the board now (the spawn rules read it).
    static int m_Count;

    std::vector<std::string> List_ChangeSprite_1;
    std::vector<std::string> List_ChangeSprite_2;
    std::vector<std::string> List_ChangeSprite_3;
    std::vector<std::string> List_ChangeSprite_4;
    std::vector<std::string> List_ChangeSprite_5;
    std::vector<std::string> List_ChangeSprite_6;
    std::vector<std::vector<std::string>> List_ChangeAnim;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;
    engine::Vec3 _OriginScale{1, 1, 1};
    engine::Vec3 _OriginPos{1, 1, 1};

    void Brust(Action Complete, ItemType type) override;
    // Seconds the change animation of the current frames runs, `skipframe` frames short.
    float GetAnimTime(int skipframe) const;
    // The change animation of the piece's colour from frame `skipframe`, with its sound.
    void Animation_Change(int skipframe);
    // The same played backwards, without the sound.
    void Animation_Change_Reverse(int skipframe);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Brust(Action Complete, ItemType type);
    void PlayChange(int skipframe, bool reverse);
    engine::Transform* AnimObject() const;
};
