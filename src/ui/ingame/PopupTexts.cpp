/*
 * Answers text and price lookups from the table manager, first loading the needed table when it is
 * empty; a load that leaves it empty is tried again on the next call.
 */
#include "ui/ingame/PopupTexts.h"

#include "shell/TableDataManager.h"

namespace PopupTexts {

std::string GetLocalizeText(int index) {
    TableDataManager* tables = TableDataManager::Instance();
    if (tables->m_LocalizingData.empty()) tables->Load_LocalizingTable();
    return tables->GetLocalizeText(index);
}

int BuyPriceAt(int position) {
    TableDataManager* tables = TableDataManager::Instance();
    if (tables->m_buyprice.empty()) tables->Load_BuyGold();
    return tables->BuyPriceAt(position).buyprice;
}

} // namespace PopupTexts
