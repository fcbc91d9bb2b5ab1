#pragma once
#include "board/BaseRestore.h"

// A pooled one-shot object that goes back to the pool RestoreTime seconds after each time it
// is shown. Showing it again while it plays starts its time afresh: the earlier return is
// dropped, so an object is never taken back from under the user who showed it last.
class EffectRestore : public BaseRestore {
public:
    float RestoreTime = 1;

protected:
    void OnEnable() override;
};
