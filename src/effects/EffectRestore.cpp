/*
 * Hands the current RestoreTime to SetRestoreTime whenever the object is enabled.
 */
#include "effects/EffectRestore.h"

void EffectRestore::OnEnable() { SetRestoreTime(RestoreTime); }
