/*
 * Keeps scene objects in lists by template name, hands out inactive ones and takes them back by
 * switching them off. A take finds the list through PoolOf, searches it for an idle instance and
 * makes another when there is none. Idle means inactive, so Restore needs no list lookup.
 * ObjectPoolClear takes a new stamp, which voids the list pointers noted on templates.
 */
#include "board/ObjectPool.h"

#include "board/ObjectPoolKinds.h"

// An instance can outlive its pool while it still points to the pool's idle mark, so that pointer
// is withdrawn here, but only where it is this pool's.
ObjectPool::Pool::~Pool() {
    for (auto& ref : *this)
        if (engine::GameObject* go = ref.raw(); go && !ref.weak().expired() && go->idleMark() == &idle)
            go->WatchIdle(nullptr, 0);
}

void ObjectPool::Pool::Add(engine::GameObject* go) {
    if (engine::GameObject::IdleMark* other = go->idleMark(); other && other != &idle) watched = false;
    else go->WatchIdle(&idle, size());
    emplace_back(go);
}

void ObjectPool::Pool::Compact() {
    std::erase_if(*this, [](const auto& ref) { return !ref; });
    // Erasing shifts the later instances, so their watched index is renewed: with index 1 of 3
    // gone, the old 2 becomes 1. The search hint goes back to 0 for the same reason.
    for (size_t i = 0; i < size(); ++i)
        if (engine::GameObject* go = (*this)[i].Get(); go->idleMark() == &idle) go->WatchIdle(&idle, i);
    idle.firstIdle = 0;
}

engine::GameObject* ObjectPool::MakeInstance(engine::GameObject* original) {
    engine::GameObject* go = engine::GameObject::Instantiate(*original, &transform());
    go->SetActive(false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalEulerAngles({0, 0, 0});
    return go;
}

bool ObjectPool::CreatePool(engine::GameObject* original, int initialSize) {
    if (!original || objectPools.count(original->name())) return false;
    auto& list = objectPools[original->name()];
    for (int i = 0; i < initialSize; ++i) list.Add(MakeInstance(original));
    return true;
}

void ObjectPool::Reserve(engine::GameObject* original, int count) {
    if (!original) return;
    auto& list = objectPools[original->name()];
    // Destroyed instances must not count: with 5 entries of which 2 are destroyed, a count of 6
    // makes 3 more.
    list.Compact();
    while (static_cast<int>(list.size()) < count) list.Add(MakeInstance(original));
}

uint64_t ObjectPool::NextStamp() {
    static uint64_t last = 0;
    return ++last;
}

ObjectPool::Pool& ObjectPool::PoolOf(engine::GameObject* original, bool& made) {
    made = false;
    // A matching stamp saves the lookup by name. The noted pointer stays good because std::map
    // does not move its elements when others are inserted, and a clear changes the stamp.
    if (const auto& note = original->madeBy(); note.stamp == stamp_) return *static_cast<Pool*>(note.list);
    const auto [at, fresh] = objectPools.try_emplace(original->name());
    made = fresh;
    original->NoteMadeBy(&at->second, stamp_);
    return at->second;
}

engine::GameObject* ObjectPool::GetObject(engine::GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    // Pieces and effects are taken by the hundred a second.
    bool made = false;
    auto& list = PoolOf(original, made);
    // A new pool gets one instance first, which the loop below then finds idle and hands out.
    if (made) list.Add(MakeInstance(original));
    for (size_t i = list.FirstMaybeIdle(); i < list.size(); ++i) {
        engine::GameObject* go = list[i].Get();
        if (go && !go->activeSelf()) {
            // Before the take's callbacks, which may put this one or another one back.
            list.idle.firstIdle = i + 1;
            go->transform().SetParent(parent);
            go->SetActive(true);
            return go;
        }
    }
    // The template of a pool may be one of its own instances; build from whatever is alive.
    list.idle.firstIdle = list.size();
    engine::GameObject* go = MakeInstance(original);
    go->transform().SetParent(parent);
    go->SetActive(true);
    list.Add(go);
    return go;
}

void ObjectPool::Restore(engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    obj->SetActive(false);
    obj->transform().SetParent(&transform());
}

// Puts back all live instances in the pool of that name, not just the object passed in.
void ObjectPool::Restore_Obj(engine::GameObject* obj) {
    if (!obj) return;
    auto it = objectPools.find(obj->name());
    if (it == objectPools.end()) return;
    for (auto& ref : it->second) {
        if (engine::GameObject* go = ref.Get()) {
            go->SetActive(false);
            go->transform().SetParent(&transform());
        }
    }
}

void ObjectPool::Restore_All() {
    for (auto& [name, list] : objectPools) {
        if (list.empty()) continue;
        // The cells are made once for the whole run and survive every stage start.
        if (engine::GameObject* first = list.front().Get(); first && ObjectPoolKinds::IsCell(*first)) continue;
        // Leaves no empty reference, so the loop can dereference without a check. The instances
        // keep their parent here, unlike in the other restores.
        list.Compact();
        for (auto& ref : list)
            if (ref->activeSelf()) ref->SetActive(false);
    }
}

void ObjectPool::Effect_Restore_All() {
    for (auto& [name, list] : objectPools) {
        if (list.empty()) continue;
        // The first instance stands for the whole pool; if it has been destroyed, the pool is
        // restored whatever its kind.
        engine::GameObject* first = list.front().Get();
        if (first && (ObjectPoolKinds::IsCell(*first) || ObjectPoolKinds::IsPlainPiece(*first) ||
                      ObjectPoolKinds::IsPlainFloor(*first)))
            continue;
        for (auto& ref : list) {
            if (engine::GameObject* go = ref.Get()) {
                go->SetActive(false);
                go->transform().SetParent(&transform());
            }
        }
    }
}

void ObjectPool::ObjectPoolClear() {
    stamp_ = NextStamp();
    objectPools.clear();
    const auto children = transform().children();
    for (engine::Transform* child : children) engine::GameObject::Destroy(&child->gameObject());
    engine::GameObject* field = _FieldObj.Get();
    if (!field) return;
    auto registerObject = [this](engine::GameObject& go) { objectPools[go.name()].Add(&go); };
    const auto& fieldChildren = field->transform().children();
    // Index 0 is left out on both levels, and an object named "Board" is not registered itself,
    // only its children from index 1 on.
    for (size_t i = 1; i < fieldChildren.size(); ++i) {
        engine::GameObject& child = fieldChildren[i]->gameObject();
        if (child.name() == "Board") {
            const auto& boardChildren = child.transform().children();
            for (size_t k = 1; k < boardChildren.size(); ++k) registerObject(boardChildren[k]->gameObject());
        } else {
            registerObject(child);
        }
    }
}
