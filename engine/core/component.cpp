/*
 * Turns changes of state into hook calls, using flags so that Awake runs once and OnEnable and
 * OnDisable alternate. GameObject drives the same Call methods when an object's activity changes,
 * so either side may ask without repeating a hook.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/util/log.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !alive()) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes; the object's next activation
    // reads it to decide on OnEnable.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        CallOnEnable();
    else
        CallOnDisable();
}

void Component::CallAwakeIfNeeded() {
    if (awoken_) return;
    // Set before the hook runs, so an Awake that toggles its own object cannot be entered twice.
    awoken_ = true;
    Awake();
}

void Component::CallOnEnable() {
    if (enabledCalled_ || !alive()) return;
    enabledCalled_ = true;
    OnEnable();
}

void Component::CallOnDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!alive() || !gameObject_->activeInHierarchy()) {
        Log::Error("[Routine] cannot start a routine on '", gameObject_->name(),
                   "': the object is inactive or destroyed");
        return {};
    }
    return RoutineHandle(Runtime::Current().routines().Start(this, std::move(routine)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineHandle copy = handle;
    copy.Stop();
}

void Component::StopAllRoutines() {
    Runtime::Current().routines().StopAllOf(this);
}

}  // namespace engine
