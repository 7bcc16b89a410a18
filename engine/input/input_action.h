#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_binding.h"
#include "engine/input/input_device_state.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine {

class InputAction;

enum class InputActionKind : uint8_t {
    Button,   // pressed or not: actuated while the driving binding reads >= kPressPoint
    Value,    // one float axis: actuated while it reads non-zero
    Vector2,  // a 2D vector: actuated while it is not (0, 0)
};

enum class InputActionPhase : uint8_t { Waiting, Started, Performed, Canceled };

std::string_view ToString(InputActionKind kind);
std::string_view ToString(InputActionPhase phase);

// What a callback is told. Copied out of the action before the call, so it stays
// valid even if the handler changes the action's bindings.
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value;                 // Button: x is 1 or 0; Value: x; Vector2: x and y
    std::string controlScheme;  // of the binding that drives (drove, for Canceled) the action
    int bindingIndex = -1;      // into action->bindings(); -1 when no binding drove it

    bool ReadButton() const { return value.x != 0; }
    float ReadFloat() const { return value.x; }
    Vec2 ReadVector2() const { return value; }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
};

// A named input the game reacts to ("Move", "Submit"), read from its bindings.
//
// Callbacks, fired only while the action's map is enabled, from InputSystem's update in
// frame step 1 (or from InputActionMap::Disable):
//   started    the value leaves zero. Always followed at once by performed.
//   performed  with the new value: right after started, and then on every change of the
//              value while it stays non-zero (a Vector2 going from (0, 1) to
//              (0.7071, 0.7071) when D joins W). A Button's value cannot change while
//              pressed, so a Button performs once per press.
//   canceled   the value returns to zero, or the map is disabled while the action is
//              actuated; the context's value is then zero and names the binding that
//              was driving.
// So one press of W on Move gives started (0, 1), performed (0, 1), canceled (0, 0).
//
// Phase: Waiting while not actuated; Started during the started callbacks; Performed
// from then on while actuated (and during performed callbacks); Canceled during the
// canceled callbacks, then Waiting again. A handler that disables the map from
// started gets canceled and no performed.
//
// Several bindings: the one reading the largest magnitude drives the action, and the
// driver keeps it until another reads strictly more or it drops to zero (ties between
// new candidates go to the earlier binding). So W of one scheme held first and the
// down arrow of another pressed later keep the action at (0, 1) with no filter set.
//
// Initial state: with initialStateCheck on (the default for Value and Vector2), a
// control already held when the map is enabled starts the action on the next update.
// With it off (the default for Button, so a key still held from the previous screen
// does not submit the next one), a control held at enable is ignored until every
// binding reads zero again.
class InputAction {
  public:
    static constexpr float kPressPoint = 0.5f;

    InputAction(std::string name, InputActionKind kind);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionKind kind() const { return kind_; }

    // A binding whose shape does not fit the kind (a stick on a Button, a key on a
    // Vector2) is refused with a warning naming the action; returns whether it was added.
    bool AddBinding(InputBinding binding);
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    static bool ShapeFits(InputActionKind kind, InputBinding::Shape shape);

    bool initialStateCheck() const { return initialStateCheck_; }
    void SetInitialStateCheck(bool on) { initialStateCheck_ = on; }

    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    bool IsActuated() const {
        return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    }
    bool IsPressed() const { return IsActuated(); }
    float ReadFloat() const { return value_.x; }
    Vec2 ReadVector2() const { return value_; }
    // The binding driving the action, or -1.
    int activeBinding() const { return driver_; }

    Delegate<void(const InputActionContext&)> started;
    Delegate<void(const InputActionContext&)> performed;
    Delegate<void(const InputActionContext&)> canceled;

  private:
    friend class InputActionMap;

    void Enable();
    void Disable();
    // Reads the bindings whose scheme passes the filter (nullopt: every binding) and
    // fires the callbacks the change calls for.
    void Update(const InputDeviceState& state, const std::optional<std::string>& scheme);

    bool BindingActive(size_t index, const std::optional<std::string>& scheme) const;
    float Magnitude(Vec2 v) const;
    bool Actuates(Vec2 v) const;
    void Fire(const Delegate<void(const InputActionContext&)>& callbacks, InputActionPhase phase);

    std::string name_;
    InputActionKind kind_;
    std::vector<InputBinding> bindings_;
    bool initialStateCheck_;

    bool enabled_ = false;
    bool freshlyEnabled_ = false;
    bool ignoringUntilReleased_ = false;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    Vec2 value_;
    int driver_ = -1;
    // Bumped by Enable and Disable, so Update can tell that a callback re-entered them.
    uint64_t generation_ = 0;
};

}  // namespace engine
