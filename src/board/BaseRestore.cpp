#include "board/BaseRestore.h"

#include "board/ObjectPool.h"

BaseRestore::BaseRestore() { RegisterMethod("Restore", [this] { Restore(); }); }

void BaseRestore::SetRestoreTime(float time) {
    CancelInvoke();
    Invoke("Restore", time);
}

void BaseRestore::Restore() {
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&gameObject());
}
