/*
 * Gathers change bits in UpdateState and announces them in one call, clearing them first so that
 * bits set by a listener survive.
 */
#include "ui/meta/worldmap/ScrollStageItemData.h"

#include "ui/meta/worldmap/EnumFlagsHelper.h"

void ScrollStageItemData::Mark(ChangeFlag flag) { EnumFlagsHelper::Set(UpdateState, flag); }

bool ScrollStageItemData::InvokeEvent(bool quiet) {
    if (OnDataUpdate.empty()) return false;
    const ChangeFlag flags = UpdateState;
    UpdateState = ChangeFlag::None;
    OnDataUpdate.Invoke(flags, quiet);
    return true;
}
