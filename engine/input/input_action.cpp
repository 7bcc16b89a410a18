/*
 * Turns device readings into started, performed and canceled callbacks. Each Update reads the
 * bindings that pass the scheme filter, picks one to drive the action, reduces its reading to a
 * value and compares that with the stored phase and value. Fire then tells the listeners, taking
 * the context from the stored state, so that state must be set before each call. Handlers may
 * enable or disable the action while it is firing, and generation_ lets Update notice this and
 * stop.
 */
#include "engine/input/input_action.h"

#include <cmath>
#include <utility>

#include "engine/util/log.h"

namespace engine {

std::string_view ToString(InputActionKind kind) {
    switch (kind) {
        case InputActionKind::Button:
            return "Button";
        case InputActionKind::Value:
            return "Value";
        case InputActionKind::Vector2:
            return "Vector2";
    }
    return "?";
}

std::string_view ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

InputAction::InputAction(std::string name, InputActionKind kind)
    : name_(std::move(name)), kind_(kind), initialStateCheck_(kind != InputActionKind::Button) {}

// Every shape except Control counts as a vector. Vector2 needs one of those, and the other kinds
// need Control.
bool InputAction::ShapeFits(InputActionKind kind, InputBinding::Shape shape) {
    bool vector = shape != InputBinding::Shape::Control;
    return (kind == InputActionKind::Vector2) == vector;
}

bool InputAction::AddBinding(InputBinding binding) {
    if (!ShapeFits(kind_, binding.shape)) {
        Log::Warning("[Input] action '", name_, "' (", ToString(kind_), ") cannot take binding ",
                     binding.Describe(), "; ignored");
        return false;
    }
    // Appending leaves earlier indexes as they were, so driver_ still names the same binding.
    bindings_.push_back(std::move(binding));
    return true;
}

// Fires nothing itself; the next Update decides what a control already held means. Enabling twice
// does not reset a press in progress.
void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    ++generation_;
    freshlyEnabled_ = true;
    ignoringUntilReleased_ = false;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    driver_ = -1;
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Cleared before the callbacks, so a handler that calls Disable again returns at once.
    enabled_ = false;
    ++generation_;
    freshlyEnabled_ = false;
    ignoringUntilReleased_ = false;
    bool wasActuated = IsActuated();
    // Zeroed before firing because the context must carry zero, while driver_ is kept so that it
    // still names the binding that was driving.
    value_ = {};
    if (wasActuated) {
        phase_ = InputActionPhase::Canceled;
        Fire(canceled, InputActionPhase::Canceled);
    }
    // A canceled handler may have enabled the map again, which reset the state already.
    if (!enabled_) {
        phase_ = InputActionPhase::Waiting;
        driver_ = -1;
    }
}

// A binding with no scheme of its own passes any filter.
bool InputAction::BindingActive(size_t index, const std::optional<std::string>& scheme) const {
    const std::string& own = bindings_[index].controlScheme;
    return !scheme || own.empty() || own == *scheme;
}

// Sign does not count: an axis at -0.8 outweighs one at 0.5.
float InputAction::Magnitude(Vec2 v) const {
    return kind_ == InputActionKind::Vector2 ? v.Magnitude() : std::fabs(v.x);
}

bool InputAction::Actuates(Vec2 v) const {
    switch (kind_) {
        case InputActionKind::Button:
            // A reading of 0.5 presses and 0.4 does not; -0.6 presses as well.
            return std::fabs(v.x) >= kPressPoint;
        case InputActionKind::Value:
            return v.x != 0;
        case InputActionKind::Vector2:
            return v.x != 0 || v.y != 0;
    }
    return false;
}

void InputAction::Update(const InputDeviceState& state, const std::optional<std::string>& scheme) {
    if (!enabled_) return;

    int best = -1;
    float bestMagnitude = 0;
    Vec2 bestValue;
    // The current driver's reading is kept apart from the best one. If the filter now leaves that
    // binding out, this stays 0 and the driver loses its hold.
    float driverMagnitude = 0;
    Vec2 driverValue;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (!BindingActive(i, scheme)) continue;
        Vec2 v = bindings_[i].Read(state);
        float m = Magnitude(v);
        if (int(i) == driver_) {
            driverMagnitude = m;
            driverValue = v;
        }
        // The strict comparison gives ties to the earlier binding and leaves `best` at -1 when
        // everything reads zero.
        if (m > bestMagnitude) {
            best = int(i);
            bestMagnitude = m;
            bestValue = v;
        }
    }
    // The driver holds on through ties, so a second control reading the same does not
    // take over (and the context keeps naming the binding that started the action).
    if (driver_ >= 0 && driverMagnitude > 0 && driverMagnitude >= bestMagnitude) {
        best = driver_;
        bestValue = driverValue;
    }

    // A winning binding need not actuate: a Button whose best reading is 0.3 has one but is not
    // pressed.
    bool actuated = best >= 0 && Actuates(bestValue);
    Vec2 value;
    if (actuated) {
        switch (kind_) {
            case InputActionKind::Button:
                // Flattened to 1, so a trigger moving from 0.6 to 0.9 is no change of value and
                // does not perform again.
                value = {1, 0};
                break;
            case InputActionKind::Value:
                value = {bestValue.x, 0};
                break;
            case InputActionKind::Vector2:
                value = bestValue;
                break;
        }
    }

    if (freshlyEnabled_) {
        freshlyEnabled_ = false;
        if (!initialStateCheck_ && actuated) ignoringUntilReleased_ = true;
    }
    // Ignoring ends at the first update whose winning reading does not actuate, which for a Button
    // means below kPressPoint. A later press then starts the action normally.
    if (ignoringUntilReleased_) {
        if (actuated) return;
        ignoringUntilReleased_ = false;
    }

    // A handler may disable and enable the action again, leaving enabled_ true. The counter still
    // differs then, and the steps after the callback must not overwrite the reset state.
    const uint64_t generation = generation_;
    if (!IsActuated()) {
        if (!actuated) return;
        value_ = value;
        driver_ = best;
        phase_ = InputActionPhase::Started;
        Fire(started, InputActionPhase::Started);
        if (generation != generation_ || phase_ != InputActionPhase::Started) return;
        phase_ = InputActionPhase::Performed;
        Fire(performed, InputActionPhase::Performed);
        return;
    }

    if (!actuated) {
        // The driver outlives the value until the canceled callbacks have run, as in Disable.
        value_ = {};
        phase_ = InputActionPhase::Canceled;
        Fire(canceled, InputActionPhase::Canceled);
        if (generation != generation_ || phase_ != InputActionPhase::Canceled) return;
        phase_ = InputActionPhase::Waiting;
        driver_ = -1;
        return;
    }

    // A new driver with an equal value takes over without a callback; the next context names it.
    driver_ = best;
    if (value == value_) return;
    value_ = value;
    Fire(performed, InputActionPhase::Performed);
}

void InputAction::Fire(const Delegate<void(const InputActionContext&)>& callbacks,
                       InputActionPhase phase) {
    // With no listeners, the context and its string copy are not made.
    if (callbacks.empty()) return;
    InputActionContext context;
    context.action = this;
    context.phase = phase;
    context.value = value_;
    context.bindingIndex = driver_;
    if (driver_ >= 0 && size_t(driver_) < bindings_.size())
        context.controlScheme = bindings_[size_t(driver_)].controlScheme;
    callbacks.Invoke(context);
}

}  // namespace engine
