#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A behaviour on a scene object, called by the engine in its lifecycle:
// Awake once when its object is first active, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start before its first Update, Update and LateUpdate once a
// frame while active and enabled, OnDestroy once, OnApplicationPause on focus changes.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    uint64_t serial() const { return serial_; }
    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

    // Routines: the first step runs inside this call. They stop when the object is
    // deactivated or destroyed, not when only the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::unique_ptr<RoutineTask> task);
    // Whether StartRoutine would start one now (the object is active and not destroyed).
    bool CanStartRoutine() const;
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls of an operation by name ("Restore" after 2 s), or of a callable.
    void RegisterMethod(const std::string& name, std::function<void()> method);
    void Invoke(const std::string& name, float seconds);
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark the component so that the frame passes stop calling them: most
    // components never override them, and the passes walk every live object each frame.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    void DoAwake();
    void DoEnable();
    void DoDisable();
    void DoStart();
    void DoDestroy();
    // StartRoutine's check (a refusal is logged), with the ended routines dropped first, and
    // its keeping of a started routine.
    bool ReadyToStart();
    RoutineHandle Keep(RoutineRef state);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable raised and not yet matched by OnDisable
    bool destroyed_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool listed_ = false; // on its scene's update list
    uint64_t serial_ = 0; // the order it was added to its scene in
    std::vector<RoutineRef> routines_;
    std::map<std::string, std::function<void()>> methods_;
};

} // namespace engine
