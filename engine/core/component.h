#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

// Behaviour attached to a GameObject. The runtime calls the hooks below; override
// the ones you need.
//
// Hook order for one component:
//   Awake        once, when its object is first active in the hierarchy: at once in
//                AddComponent or Instantiate for an active object, else at the first
//                activation. Every component of an instantiated template exists by
//                then, so Awake may look up its siblings.
//   OnEnable     right after Awake, and whenever it becomes enabled while its object is
//                active in the hierarchy (or its object becomes so while it is enabled).
//   Start        once, in the first frame step 4 it is active and enabled, before any
//                Update of that frame. A component added during a frame starts next frame.
//   Update       every frame (step 4) while active and enabled, in creation order.
//   LateUpdate   every frame (step 6) after routines, tweens and animators have run.
//   OnDisable    when it stops being enabled-and-active: disabled, its object
//                deactivated, or destroyed.
//   OnDestroy    once, when destroyed (only if it had woken).
// App notifications, to every woken component of an object active in the hierarchy, in
// creation order: OnApplicationPause(bool) and OnApplicationFocus(bool) in frame step 1;
// OnApplicationQuit once when the app quits, before the scenes are torn down (and then
// OnDisable and OnDestroy as for any destroyed object).
//
// Routines started here stop when this component is destroyed or its object is
// deactivated; disabling the component alone does not stop them.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // The order in which components were created across the runtime.
    uint64_t creationIndex() const { return creationIndex_; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty base versions note that they are empty, so the frame loop stops calling
    // them; an override therefore never calls Component::Update or LateUpdate.
    virtual void Update() { emptyUpdate_ = true; }
    virtual void LateUpdate() { emptyLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void CallAwakeIfNeeded();
    void CallOnEnable();
    void CallOnDisable();

    GameObject* gameObject_ = nullptr;
    uint64_t creationIndex_ = 0;
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered without a matching OnDisable yet
    bool destroying_ = false;
    bool emptyUpdate_ = false;
    bool emptyLateUpdate_ = false;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
