/*
 * Gives an effect's scene object back to ObjectPool after a delay; setting a new time or hiding
 * the object cancels the waiting return.
 */
#include "board/BaseRestore.h"

#include "board/ObjectPool.h"
#include "engine/Engine.h"

BaseRestore::BaseRestore() { RegisterMethod("Restore", [this] { Restore(); }); }

void BaseRestore::SetRestoreTime(float time) {
    CancelInvoke();
    Invoke("Restore", time, [this] { Restore(); });
}

void BaseRestore::Restore() {
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&gameObject());
}

void BaseRestore::OnDisable() {
    // With no current engine there is nothing to cancel on.
    if (engine::Engine::HasCurrent()) CancelInvoke();
}
