/*
 * Plays the clips of an AnimatorController as a state machine on one component: callers set
 * parameters or ask for a state, and Evaluate(dt) acts on it. Each Evaluate enters at most one new
 * state, by a pending Play or else by the first transition that holds, then advances the clip and
 * delivers the events it passed. State callbacks and event handlers may call back into the
 * animator, so epoch_ changes on every Rebind and state entry, and the steps compare it after
 * calling out and stop when it moved. Exit times are tested before the clip advances, so they see
 * the span covered by an earlier Advance.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animator_system.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// Past this many passes of a looping clip in one advance the rest of its events are
// dropped: only a runaway delta (a debugger pause, a huge speed) gets there, and firing
// millions of events would freeze the game instead of catching it up.
constexpr int64_t kMaxPassesPerAdvance = 4096;

// Bool and Trigger share the boolValue slot, which is why FindParameter lets SetBool work on a
// trigger and SetTrigger on a bool.
bool BoolLike(AnimatorParameterKind kind) {
    return kind == AnimatorParameterKind::Bool || kind == AnimatorParameterKind::Trigger;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::Awake() {
    Runtime::Current().Service<AnimatorSystem>().Register(*this);
}

// Without keepStateOnDisable, disabling loses the parameter values, a pending Play and the clip
// position, and no onStateExit is raised for the state left behind.
void Animator::OnDisable() {
    if (!keepStateOnDisable) Rebind();
}

// Setting the controller already in use is a no-op: the current state and parameters stay. A
// different one, or null, starts over through Rebind.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    // Bumped first, so an evaluation that is on the stack when a handler rebinds sees the change
    // and stops instead of going on with the old state.
    ++epoch_;
    pendingPlay_.reset();
    clipTime_ = 0;
    previousClipTime_ = 0;
    // The default state is entered silently here; its onStateEnter waits for the first Evaluate,
    // when AnnounceEntry raises it. A Play made before that replaces it with neither an enter nor
    // an exit event.
    entryAnnounced_ = false;
    entryPointPending_ = true;
    values_.clear();
    if (!controller_ || controller_->states.empty()) {
        // -1 means no current state: CurrentState gives null and Evaluate returns at once.
        state_ = -1;
        return;
    }
    state_ = int(controller_->defaultState);
    // Values are laid out in the order of the controller's parameters, so one index from
    // ParameterIndex serves both lists.
    values_.reserve(controller_->parameters.size());
    for (const AnimatorParameter& parameter : controller_->parameters) {
        ParameterValue value;
        value.boolValue = parameter.defaultBool;
        value.intValue = parameter.defaultInt;
        value.floatValue = parameter.defaultFloat;
        values_.push_back(value);
    }
}

// ---- parameters

void Animator::Warn(std::string_view key, const std::string& message) const {
    // With a controller, the controller is asked whether the key is new; without one the key is
    // ignored and warnedNoController_ lets a single message through for this animator. Rebind
    // leaves that flag set.
    if (controller_ ? controller_->FirstTime(key) : !std::exchange(warnedNoController_, true))
        Log::Warning("[Animator] ", gameObject().name(), ": ", message);
}

// Gives the index into values_, or -1 after a warning when there is no controller, no such
// parameter or a kind that does not fit. On -1 the setters do nothing and the getters return false
// or 0.
int Animator::FindParameter(std::string_view name, AnimatorParameterKind kind,
                            std::string_view operation) const {
    std::string call = std::string(operation) + "(" + Quoted(name) + ")";
    if (!controller_) {
        Warn("", call + " with no controller");
        return -1;
    }
    int index = controller_->ParameterIndex(name);
    if (index < 0) {
        // The prefix keeps the kinds of warning apart: an unknown parameter "Run" and an unknown
        // state "Run" have different keys, so one does not silence the other.
        Warn("parameter:" + std::string(name), call + ": controller " + Quoted(controller_->name) +
                                                   " has no parameter " + Quoted(name));
        return -1;
    }
    AnimatorParameterKind actual = controller_->parameters[size_t(index)].kind;
    if (actual != kind && !(BoolLike(actual) && BoolLike(kind))) {
        Warn("kind:" + std::string(name), call + ": parameter " + Quoted(name) + " of controller " +
                                              Quoted(controller_->name) + " is " +
                                              std::string(ToStringWithArticle(actual)) + ", not " +
                                              std::string(ToStringWithArticle(kind)));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    int index = FindParameter(name, AnimatorParameterKind::Bool, "SetBool");
    if (index >= 0) values_[size_t(index)].boolValue = value;
}

void Animator::SetInt(std::string_view name, int value) {
    int index = FindParameter(name, AnimatorParameterKind::Int, "SetInt");
    if (index >= 0) values_[size_t(index)].intValue = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    int index = FindParameter(name, AnimatorParameterKind::Float, "SetFloat");
    if (index >= 0) values_[size_t(index)].floatValue = value;
}

void Animator::SetTrigger(std::string_view name) {
    int index = FindParameter(name, AnimatorParameterKind::Trigger, "SetTrigger");
    if (index >= 0) values_[size_t(index)].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = FindParameter(name, AnimatorParameterKind::Trigger, "ResetTrigger");
    if (index >= 0) values_[size_t(index)].boolValue = false;
}

bool Animator::GetBool(std::string_view name) const {
    int index = FindParameter(name, AnimatorParameterKind::Bool, "GetBool");
    return index >= 0 && values_[size_t(index)].boolValue;
}

int Animator::GetInt(std::string_view name) const {
    int index = FindParameter(name, AnimatorParameterKind::Int, "GetInt");
    return index >= 0 ? values_[size_t(index)].intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int index = FindParameter(name, AnimatorParameterKind::Float, "GetFloat");
    return index >= 0 ? values_[size_t(index)].floatValue : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// Clears parameters declared as triggers only, and to false rather than to their default;
// ClearAllBools does the same for declared bools and leaves triggers alone.
void Animator::ResetAllTriggers() {
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters[i].kind == AnimatorParameterKind::Trigger)
            values_[i].boolValue = false;
}

void Animator::ClearAllBools() {
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters[i].kind == AnimatorParameterKind::Bool)
            values_[i].boolValue = false;
}

// ---- states

const AnimatorState* Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[size_t(state_)];
}

bool Animator::HasState(std::string_view name) const {
    return controller_ && controller_->StateIndex(name) >= 0;
}

// Only records the request: the current state and its name stay the same until the next Evaluate.
// A later Play before then replaces this one, and Rebind drops it, so the stored index cannot
// outlive its controller.
bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) {
        Warn("", "Play(" + Quoted(state) + ") with no controller");
        return false;
    }
    int index = controller_->StateIndex(state);
    if (index < 0) {
        Warn("state:" + std::string(state), "Play(" + Quoted(state) + "): controller " +
                                                Quoted(controller_->name) + " has no state " +
                                                Quoted(state));
        return false;
    }
    pendingPlay_ = PendingPlay{size_t(index), normalizedTime};
    return true;
}

const std::string& Animator::currentStateName() const {
    // The result is a reference, so the "no state" case needs a string that outlives the call.
    static const std::string kNone;
    const AnimatorState* state = CurrentState();
    return state ? state->name : kNone;
}

bool Animator::IsInState(std::string_view name) const {
    const AnimatorState* state = CurrentState();
    return state && state->name == name;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (!state) return 0;
    // A zero-length clip has no position to divide by: it reads 0 until its entry has been
    // advanced over, then 1.
    if (state->length <= 0) return entryPointPending_ ? 0.0f : 1.0f;
    // Not wrapped for loops: 1.25 s into a looping clip of 0.5 s reads 2.5, the third pass at its
    // middle.
    return float(clipTime_ / double(state->length));
}

float Animator::currentClipLength() const {
    const AnimatorState* state = CurrentState();
    return state ? state->length : 0.0f;
}

bool Animator::currentStateLoops() const {
    const AnimatorState* state = CurrentState();
    return state && state->loop;
}

// The animator's speed, the state's and the optional parameter are multiplied, with a negative
// speedParameter index meaning none. A negative product counts as 0, so clips stand still rather
// than run backwards.
float Animator::currentEffectiveSpeed() const {
    const AnimatorState* state = CurrentState();
    if (!state) return 0;
    float rate = speed_ * state->speed;
    if (state->speedParameter >= 0) rate *= values_[size_t(state->speedParameter)].floatValue;
    // NaN fails the comparison and stops the clip too.
    return rate > 0 ? rate : 0.0f;
}

// ---- evaluation

bool Animator::Interrupted(uint64_t epoch) const {
    // Tested after each call out to handlers, with the epoch read before it. True means the
    // animator is gone or has been rebound or moved to another state, so the caller must return
    // without touching its state.
    return !alive() || epoch_ != epoch;
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const ParameterValue& value = values_[condition.parameter];
    bool isInt = controller_->parameters[condition.parameter].kind == AnimatorParameterKind::Int;
    // Int and float both widen to double without loss, so Equals is an exact comparison: a
    // parameter set to 0.1f equals a threshold of 0.1f, but a sum that is slightly off does not.
    double number = isInt ? double(value.intValue) : double(value.floatValue);
    double threshold = double(condition.threshold);
    switch (condition.mode) {
        case AnimatorConditionMode::True:
        // Reading a trigger does not consume it; Evaluate clears it only once the whole transition
        // has been chosen, so a trigger whose other conditions fail stays set.
        case AnimatorConditionMode::Trigger:
            return value.boolValue;
        case AnimatorConditionMode::False:
            return !value.boolValue;
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
        case AnimatorConditionMode::Equals:
            return number == threshold;
        case AnimatorConditionMode::NotEqual:
            return number != threshold;
    }
    return false;
}

bool Animator::ExitTimeReached(float exitTime) const {
    const AnimatorState& state = controller_->states[size_t(state_)];
    double length = double(state.length);
    // A zero-length clip ends once its entry, and so its events, went by.
    if (length <= 0) return !entryPointPending_ && exitTime <= 1;
    double e = double(exitTime);
    // Here the exit time is a plain threshold that stays true once passed: 2.5 on a looping clip
    // of 2 s holds from 5 s on. Below 1 on a loop it must instead be crossed again in each pass.
    if (!state.loop || e >= 1) return clipTime_ >= e * length;
    // The last point k + e at or before the current time, computed the way events are
    // placed so both agree on exact crossings.
    double k = std::floor(clipTime_ / length - e);
    // The division and the product can round differently, so the floor may land one pass off;
    // these two steps move k to the pass whose computed point really is the last one reached.
    if ((k + e) * length > clipTime_) k -= 1;
    if ((k + 1 + e) * length <= clipTime_) k += 1;
    // The first pass has not reached the point yet: at 0.4 s of a 2 s clip with exit time 0.25, k
    // is -1.
    if (k < 0) return false;
    // True only if the point lies after the previous time. With a 2 s clip, exit time 0.25 and a
    // move from 4.4 to 4.6, k is 2 and the point 4.5, so it holds; after a further move to 4.8 it
    // no longer does.
    return (k + e) * length > previousClipTime_;
}

bool Animator::TransitionHolds(const AnimatorTransition& transition) const {
    if (transition.hasExitTime && !ExitTimeReached(transition.exitTime)) return false;
    for (const AnimatorCondition& condition : transition.conditions)
        if (!ConditionHolds(condition)) return false;
    return true;
}

// The first match wins, with any-state transitions tried before the state's own, so list order is
// priority. The result points into the controller.
const AnimatorTransition* Animator::FindTransition() const {
    for (size_t index : controller_->anyStateTransitions) {
        const AnimatorTransition& transition = controller_->transitions[index];
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target on every Evaluate. A state's own transitions have no such check.
        if (!transition.canTransitionToSelf && int(transition.to) == state_) continue;
        if (TransitionHolds(transition)) return &transition;
    }
    for (size_t index : controller_->states[size_t(state_)].transitions) {
        const AnimatorTransition& transition = controller_->transitions[index];
        if (TransitionHolds(transition)) return &transition;
    }
    return nullptr;
}

// Leaves the current state and enters another, or the same one again, raising exit and then enter.
// False means a handler interrupted it and the caller must stop.
bool Animator::EnterState(size_t state, float normalizedTime) {
    uint64_t before = epoch_;
    // A state whose entry was never announced gets no exit event either, so listeners see enter
    // and exit in pairs.
    if (entryAnnounced_) {
        onStateExit.Invoke(*this, controller_->states[size_t(state_)].name);
        if (Interrupted(before)) return false;
    }
    const AnimatorState& next = controller_->states[state];
    // NaN and negative starts become 0, and a clip that does not loop starts at its end at the
    // latest. A loop may start in a later pass: 2.25 on a 2 s clip starts at 4.5 s.
    double start = std::isnan(normalizedTime) ? 0.0 : std::max(0.0, double(normalizedTime));
    if (!next.loop) start = std::min(start, 1.0);
    state_ = int(state);
    clipTime_ = start * double(next.length);
    // Equal times mean nothing has been crossed yet, so a looping exit time below 1 cannot hold
    // before the clip moves.
    previousClipTime_ = clipTime_;
    entryAnnounced_ = true;
    entryPointPending_ = true;
    // Taken after the new state is fully set and before the handlers run, so an outer evaluation
    // notices the entry while this one detects only what its own handlers do.
    uint64_t mine = ++epoch_;
    onStateEnter.Invoke(*this, next.name);
    return !Interrupted(mine);
}

// Raises the enter event for the default state that Rebind chose. The flag is set before the call,
// so a handler that rebinds can clear it again for the next Evaluate.
bool Animator::AnnounceEntry() {
    entryAnnounced_ = true;
    uint64_t mine = epoch_;
    onStateEnter.Invoke(*this, controller_->states[size_t(state_)].name);
    return !Interrupted(mine);
}

void Animator::Evaluate(float dt) {
    if (!controller_ || state_ < 0) return;
    // Handlers may swap or drop the controller; the one being evaluated must outlive
    // this call, since events hand out views into it.
    std::shared_ptr<const AnimatorController> keep = controller_;
    bool played = false;
    if (pendingPlay_) {
        PendingPlay play = *pendingPlay_;
        // Cleared before entering, so a Play made by an exit or enter handler is kept for the next
        // Evaluate instead of being wiped.
        pendingPlay_.reset();
        if (!EnterState(play.state, play.normalizedTime)) return;
        played = true;
    } else if (!entryAnnounced_) {
        if (!AnnounceEntry()) return;
    }
    // A played state gets at least one Advance before transitions are looked at, so one that
    // already holds cannot replace it in the same call.
    if (!played) {
        if (const AnimatorTransition* transition = FindTransition()) {
            // Triggers are used up before the state changes, so one set again by an exit or enter
            // handler survives for a later transition.
            for (const AnimatorCondition& condition : transition->conditions)
                if (condition.mode == AnimatorConditionMode::Trigger)
                    values_[condition.parameter].boolValue = false;
            if (!EnterState(transition->to, 0)) return;
        }
    }
    // The new state gets the whole dt; time the old clip ran past its exit point is not carried
    // over.
    Advance(dt);
}

bool Animator::Advance(float dt) {
    const AnimatorState& state = controller_->states[size_t(state_)];
    double from = clipTime_;
    double to = from + (dt > 0 ? double(dt) : 0.0) * double(currentEffectiveSpeed());
    if (!state.loop) to = std::min(to, double(state.length));
    // Marks that this is the first advance since entry, when an event exactly at the start point
    // must fire too. It is cleared before events go out, so a handler that enters or rebinds can
    // set it afresh.
    bool includeFrom = std::exchange(entryPointPending_, false);
    // A standing clip keeps the last crossing, so a looping exit time crossed before a
    // pause can still be taken while it is paused.
    if (to != from) {
        previousClipTime_ = from;
        clipTime_ = to;
    }
    return FireEvents(from, to, includeFrom);
}

// Fires the events in (from, to], plus those exactly at from when includeFrom is set, so an event
// on the border of two advances fires once. Returns false as soon as a handler interrupts,
// dropping the rest.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& state = controller_->states[size_t(state_)];
    if (state.events.empty()) return true;
    const AnimatorController& source = *controller_;
    uint64_t mine = epoch_;
    auto fire = [&](const AnimationEventKey& key) {
        AnimationEvent event;
        event.name = key.handler;
        event.argument = key.argument;
        event.text = key.text;
        event.state = state.name;
        event.time = key.time;
        Deliver(source, event);
        return !Interrupted(mine);
    };
    double length = double(state.length);
    if (length <= 0) {
        // A zero-length clip is over as soon as it starts: all of its events at entry.
        if (!includeFrom) return true;
        for (const AnimationEventKey& key : state.events)
            if (!fire(key)) return false;
        return true;
    }
    // Starts one pass early because an event at time 1 of a pass falls on the start of the next.
    // With a 2 s loop going from 3.8 to 4.3 and an event at 0.1, passes 0 and 1 give 0.2 and 2.2,
    // and pass 2 gives 4.2, which fires.
    double firstPass = state.loop ? std::max(0.0, std::floor(from / length) - 1) : 0.0;
    for (double pass = firstPass;; pass += 1) {
        for (const AnimationEventKey& key : state.events) {
            double point = (pass + double(key.time)) * length;
            // Ends the whole search, which relies on the events being in ascending time order.
            if (point > to) return true;
            if (point > from || (includeFrom && point >= from))
                if (!fire(key)) return false;
        }
        if (!state.loop) return true;
        if (pass - firstPass >= double(kMaxPassesPerAdvance)) {
            Warn("runaway:" + state.name, "state " + Quoted(state.name) + " looped more than " +
                                              std::to_string(kMaxPassesPerAdvance) +
                                              " times in one advance; its later events dropped");
            return true;
        }
    }
}

// Named handlers go first, in the order they were added, then the receivers. A state change by one
// of them does not keep this event from the others; FireEvents checks for it between events.
void Animator::Deliver(const AnimatorController& source, const AnimationEvent& event) {
    bool handled = false;

    // A copy of the shared pointers, so handlers may add or remove handlers while running: an
    // added one waits for the next event, and a removed one is skipped through its flag.
    std::vector<std::shared_ptr<NamedHandler>> named;
    for (const auto& handler : handlers_)
        if (!handler->removed && handler->eventName == event.name) named.push_back(handler);
    for (const auto& handler : named) {
        if (handler->removed) continue;
        handler->handler(event);
        handled = true;
    }

    // Gathered before the first receiver runs, so receivers added meanwhile wait for the
    // next event and ones destroyed meanwhile are skipped.
    struct Receiver {
        Ref<Component> component;
        AnimationEventReceiver* receiver;
    };
    std::vector<Receiver> receivers;
    auto gather = [&](const GameObject& object) {
        // The receiver interface is not a Component, so the Ref to the component is what tells
        // later whether the receiver pointer may still be used.
        for (const auto& component : object.components())
            if (component->alive())
                if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
                    receivers.push_back({Ref<Component>(component.get()), receiver});
    };
    gather(gameObject());
    if (GameObject* parent = gameObject().parent()) gather(*parent);
    // The call stands left of the || so that each live receiver gets the event even when an
    // earlier one handled it.
    for (const Receiver& entry : receivers)
        if (entry.component) handled = entry.receiver->OnAnimationEvent(event) || handled;

    if (!handled && source.FirstTime("event:" + std::string(event.name))) {
        Log::Warning("[Animator] ", gameObject().name(), ": no handler for animation event ",
                     Quoted(event.name), " (state ", Quoted(event.state), " of controller ",
                     Quoted(source.name), ")");
    }
}

HandlerId Animator::AddEventHandler(std::string_view eventName, EventHandler handler) {
    auto entry = std::make_shared<NamedHandler>();
    entry->id = ++nextHandlerId_;
    entry->eventName = std::string(eventName);
    entry->handler = std::move(handler);
    handlers_.push_back(std::move(entry));
    // Read from the counter because entry has been moved from.
    return HandlerId(nextHandlerId_);
}

bool Animator::RemoveEventHandler(HandlerId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if ((*it)->id != uint64_t(id)) continue;
        (*it)->removed = true;
        // Drops only the list's share; a delivery in progress holds its own, so a handler can
        // remove itself while it runs.
        handlers_.erase(it);
        return true;
    }
    return false;
}

}  // namespace engine
