#include "ui/ingame/PopupTexts.h"

#include <map>

namespace PopupTexts {

std::string GetLocalizeText(int index) {
    static const std::map<int, std::string> texts = {
        {18, "Coupon"},
        {42, "Stage goals"},
        {43, "Clear the goals before the moves run out!"},
        {48, "Hammer"},
        {49, "Bomb"},
        {50, "Lightning"},
        {51, "Breaks one piece or obstacle."},
        {52, "Clears a whole row and column."},
        {53, "Clears every piece of one colour."},
        {131, "Coupon accepted!"},
        {145, "Reward"},
        {185, "Buy booster"},
        {186, "Buy"},
        {190, "Notice"},
        {199, "No video is ready. Please try again later."},
        {239, "Free gift"},
        {240, "Watch a video for a gift?"},
    };
    auto it = texts.find(index);
    return it == texts.end() ? "NULL Data" : it->second;
}

int BuyPriceAt(int position) {
    // Hammer, bomb and lightning packs of three.
    static const int prices[] = {0, 0, 0, 0, 300, 450, 600};
    if (position < 0 || position >= static_cast<int>(sizeof prices / sizeof prices[0])) return 0;
    return prices[position];
}

} // namespace PopupTexts
