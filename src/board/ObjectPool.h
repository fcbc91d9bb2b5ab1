#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Every scene object the game shows in numbers (cells, pieces, panels, effects, floating
// scores) comes from this pool and goes back to it instead of being created and destroyed.
// Pools are keyed by the template's name; every instance carries exactly that name, so an
// instance and its template are interchangeable as keys.
class ObjectPool : public Manager<ObjectPool> {
public:
    // The instances of one template in the order they were made; a take hands out the first
    // idle one. The pool keeps where that one may be, so that a take need not walk past the
    // instances in use.
    struct Pool : std::vector<engine::Ref<engine::GameObject>> {
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        ~Pool();
        void Add(engine::GameObject* go);
        // Drops the destroyed instances.
        void Compact();
        size_t FirstMaybeIdle() const { return watched && idle.firstIdle <= size() ? idle.firstIdle : 0; }

        engine::GameObject::IdleMark idle;
        // False once an instance turned out to be watched by another list: then every take
        // walks from the first instance.
        bool watched = true;
    };

    engine::Ref<engine::GameObject> _FieldObj;
    std::map<std::string, Pool> objectPools;

    bool CreatePool(engine::GameObject* original, int initialSize);
    // Makes idle instances until the template's pool holds at least `count`.
    void Reserve(engine::GameObject* original, int count);
    engine::GameObject* GetObject(engine::GameObject* original, engine::Transform* parent);
    template <class T>
    T* GetObject(engine::GameObject* original, engine::Transform* parent) {
        engine::GameObject* go = GetObject(original, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Restore(engine::GameObject* obj);
    void Restore_Obj(engine::GameObject* obj);
    void Restore_All();
    void Effect_Restore_All();
    void ObjectPoolClear();

protected:

private:
    engine::GameObject* MakeInstance(engine::GameObject* original);
    // The pool of `original`, made if it has none; `made` tells whether it was.
    Pool& PoolOf(engine::GameObject* original, bool& made);

    // Each template notes the pool it was last taken from, with this stamp: a new one (never
    // zero) for every pool object and every clear of the pools, so that a note made before
    // either is not read.
    uint64_t stamp_ = NextStamp();
    static uint64_t NextStamp();
};
