#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/ItemType.h"
#include "ui/ingame/BackClickPop.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class TweenPosition;
} // namespace engine
class EnhancedAnimationSequences;
class Rocking;

// The gift box of the stage screen (on its ADRewardObj, named "ADreward" for the button
// dispatch): it pops in once a stage; a tap while the board waits offers a rewarded ad, and a
// watched ad opens the box, flies a special piece's icon to a cell and turns that cell into
// the piece after the reward animation (ClickAnimation's whole time).
//
// What callers may rely on:
// - Init closes the box for a new stage (hidden, CanUse set, Visible clear); AppearADRewardBox
//   pops it in once until the next Init.
// - A tap locks the box (CanUse clear): no ready ad or a cancelled one unlocks it; a watched
//   one opens it, and its button stays off until the next Init. Two quick taps start one ad.
// - The reward's kind comes from the ad-present table, its colour from the stage's colours,
//   both drawn from the game's random source only after a watched ad.
class UI_ADPresent : public BackClickPop {
public:
    static constexpr const char* CloseBoxSpriteName = "giftbox";
    static constexpr const char* OpenBoxSpriteName = "giftbox2";
    static constexpr const char* BoxOpenAnimKey = "BoxOpen";
    static constexpr const char* ButtonName = "ADreward";

    std::vector<engine::Ref<engine::GameObject>> HideObjects;
    std::vector<engine::Ref<engine::TweenPosition>> MoveItems;
    std::vector<engine::Ref<engine::GameObject>> DeactiveObjectList;
    std::vector<engine::Ref<engine::GameObject>> ActiveObjectList;
    engine::Ref<EnhancedAnimationSequences> ClickAnimation;
    engine::Ref<engine::ParticleSystem> _Effect;
    engine::Ref<engine::ParticleSystem> _Effect2;
    engine::Ref<Rocking> cover;
    bool CanUse = false;
    bool Visible = false;

    // Makes the stage screen's ADRewardObj the gift box: picture, button, pop-in, opening clip,
    // the rocking cover, the flying icon, the bursts and the reward animation.
    static UI_ADPresent* Build(engine::GameObject& adRewardObj);

    void Init();
    void AppearADRewardBox();
    void OnClickBox();
    void EndAdCallback(bool _isSuccess);
    void BoxOpenAnimation();
    void RewardAnimation();
    void ItemEffect(const std::vector<engine::Vec3>& boardPositions);
    void OnClickSkip();
    void BackButtonClick() override { OnClickSkip(); }

    ItemType GetItemType() const;
    ColorType GetAppearColorType() const;
    static std::string GetItemString(ItemType item_type, ColorType color_type);

    // From a watched ad until the board has taken the piece (the headless driver waits).
    bool IsRewarding() const { return rewarding_; }

private:
    engine::Routine PlayReward();
    bool rewarding_ = false;
};
