#pragma once
#include "pieces/panels/Panel.h"

#include <string>
#include <vector>

// What own jam and the opponent's jam share: two colour sets, one for a stage and one for a
// versus game, and the sprite shown right after set-up, shown again when the object goes back
// to the pool. Neither kind is ever hit (defence -1).
class JamBasePanel : public Panel {
public:
    std::vector<std::string> _List_Sprite_InGame;
    std::vector<std::string> _List_Sprite_PVP;
    std::string _Default_Sprite_InGame;
    std::string _Default_Sprite_PVP;
    std::string _OriginSprite;

    // The colour set of a versus game (each kind reads the flag its own way); outside a
    // versus game it does nothing.
    virtual void SwapSprite(bool _isRed) = 0;

protected:
    static bool InPVP();
    void UseSet(bool inGame);
    void OnDisable() override;
};
