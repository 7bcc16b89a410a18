#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/util/delegate.h"

namespace engine {

// Plays an AnimatorController on one object: holds the parameter values, the current
// state and its time, takes transitions and raises animation events.
//
// One Evaluate(dt), run once a frame by the AnimatorSystem (frame step 5, after the
// routines and tweens) with the frame's scaled delta, does in order:
//   1. A state asked for by Play since the last evaluation is entered; otherwise the
//      first transition whose conditions hold is taken: the Any-state transitions first,
//      then those of the current state, each list in file order. At most one state is
//      entered per evaluation. A transition clears the triggers it tested; a trigger that
//      no transition takes stays set. So a trigger set in a component's Update is taken
//      by the same frame's animator pass.
//   2. Time advances by dt x speed() x the state's speed x its speed parameter (a
//      negative product counts as 0). Every event whose point lies in (before, after]
//      fires once, in time order; the first advance after a state is entered also takes
//      the entry point itself, so an event at 0 fires on entry. A non-looping state stops
//      at normalized 1; a looping one keeps counting (1.25 is a quarter into the second
//      pass, as "wait while normalizedTime() < 1" expects) and fires its events again on
//      every pass, however many passes one advance crosses.
// Evaluate(0) applies a pending Play, a pending entry or a due transition without moving
// time, which is how game code settles the animator at once (e.g. after Rebind).
//
// Exit times are read from the time reached by the last advance: a transition with
// exit time e fires once normalized time is >= e, checked at the next evaluation (one
// frame after the clip reaches e). In a looping state an exit time below 1 means "each
// time a pass crosses e": the last advance must have crossed it.
//
// Entering a state starts it at normalized 0 (Play may give another point) and raises
// onStateExit for the state left and then onStateEnter for the new one (re-entering the
// same state raises both). The default state's entry after a controller is set or after
// Rebind is raised at the next evaluation, without an exit.
//
// Events go to the handlers added by AddEventHandler under the event's name, then to
// every live AnimationEventReceiver component of this object and then of its parent (in
// component order, enabled or not). An event that no handler takes is logged as a
// warning once per controller and event name.
//
// Handlers and callbacks may change the animator (Play, Rebind, SetController, set
// parameters) or destroy it; an evaluation stops as soon as its state was replaced.
//
// Disabling the animator (or deactivating its object) rewinds it as Rebind does, unless
// keepStateOnDisable is set, so a pooled object comes back fresh.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Takes the new controller's default state and default parameter values (values are
    // not carried over between controllers). Setting the current one again does nothing;
    // null leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // ---- parameters
    // A name the controller lacks, or a value of another kind, is warned about once per
    // controller and name and changes nothing (reads give false, 0). Bools and triggers
    // may be set and read through each other.
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    void ResetAllTriggers();
    // Every bool parameter to false (triggers untouched).
    void ClearAllBools();

    // ---- states
    bool HasState(std::string_view name) const;
    // Enters `state` at `normalizedTime` at the next evaluation (a non-looping state
    // clamps it to 0..1). False, with a warning, for a state the controller lacks.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Back to the default state at 0 and every parameter at its default; a pending Play
    // is dropped. The entry is raised at the next evaluation.
    void Rebind();
    void Evaluate(float dt);

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const;
    // See above: non-looping 0..1, looping counts passes. A zero-length state reads 1
    // from its first evaluation on.
    float normalizedTime() const;
    // The current state's clip length in seconds at speed 1 (0 without a state).
    float currentClipLength() const;
    bool currentStateLoops() const;
    // The rate time advances at now, in clip seconds per second of dt.
    float currentEffectiveSpeed() const;

    // Global multiplier of every state's speed (negative counts as 0).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // ---- events
    using EventHandler = std::function<void(const AnimationEvent&)>;
    // Called for every event of that name, in the order added.
    HandlerId AddEventHandler(std::string_view eventName, EventHandler handler);
    bool RemoveEventHandler(HandlerId id);

    // (animator, state name), see above.
    Delegate<void(Animator&, const std::string&)> onStateEnter;
    Delegate<void(Animator&, const std::string&)> onStateExit;

    // Keep state and parameters while disabled.
    bool keepStateOnDisable = false;
    // Advance by the unscaled frame delta (menus that run while the game is paused).
    bool useUnscaledTime = false;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    struct ParameterValue {
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
    };
    struct PendingPlay {
        size_t state = 0;
        float normalizedTime = 0;
    };
    struct NamedHandler {
        uint64_t id = 0;
        std::string eventName;
        EventHandler handler;
        bool removed = false;
    };

    const AnimatorState* CurrentState() const;
    // Index of a parameter that fits `kind`, or -1 after warning.
    int FindParameter(std::string_view name, AnimatorParameterKind kind,
                      std::string_view operation) const;
    void Warn(std::string_view key, const std::string& message) const;

    bool TransitionHolds(const AnimatorTransition& transition) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool ExitTimeReached(float exitTime) const;
    const AnimatorTransition* FindTransition() const;

    // Each returns false when a callback replaced the state or destroyed the animator.
    bool EnterState(size_t state, float normalizedTime);
    bool AnnounceEntry();
    bool Advance(float dt);
    bool FireEvents(double from, double to, bool includeFrom);
    void Deliver(const AnimatorController& source, const AnimationEvent& event);
    bool Interrupted(uint64_t epoch) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    int state_ = -1;
    // Clip seconds since the state's start (passes included) before and after the last
    // advance; doubles so that many small steps stay exact.
    double clipTime_ = 0;
    double previousClipTime_ = 0;
    bool entryAnnounced_ = false;    // onStateEnter raised for the current state
    bool entryPointPending_ = true;  // the next advance takes its start point too
    std::optional<PendingPlay> pendingPlay_;
    // Counts every replacement of the state, so a caller of callbacks can tell that one
    // of them moved the animator elsewhere.
    uint64_t epoch_ = 0;
    float speed_ = 1;
    std::vector<std::shared_ptr<NamedHandler>> handlers_;
    uint64_t nextHandlerId_ = 0;
    mutable bool warnedNoController_ = false;
};

}  // namespace engine
