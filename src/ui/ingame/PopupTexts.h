#pragma once
#include <string>

// What the popups read of the text tables: localised texts by index and the prices. The
// game's start-up loads the tables; a screen used without it (the headless drivers, tests)
// loads the one it reads on first use.
namespace PopupTexts {
std::string GetLocalizeText(int index);
// `buyprice` of the price table row at `position` (the booster packs are rows 4 to 6).
int BuyPriceAt(int position);
} // namespace PopupTexts
