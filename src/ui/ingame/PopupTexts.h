#pragma once
#include <string>

// What the popups read of the text tables: localised texts by index and the booster prices.
// Until the game's text tables are loaded here these are the English rows of the few indices
// the stage popups use; an unknown index reads "NULL Data" as the localisation table does.
namespace PopupTexts {
std::string GetLocalizeText(int index);
// `buyprice` of the price table row at `position` (the booster packs are rows 4 to 6).
int BuyPriceAt(int position);
} // namespace PopupTexts
