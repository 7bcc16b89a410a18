#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_device_state.h"

namespace engine {

// A named group of actions enabled and disabled together ("GamePlay", "UI"), with an
// optional control-scheme filter. Actions live on the heap, so references from
// FindAction stay valid while the map exists, also after it was moved into the
// InputSystem.
class InputActionMap {
  public:
    explicit InputActionMap(std::string name);
    InputActionMap(InputActionMap&&) = default;
    InputActionMap& operator=(InputActionMap&&) = default;

    const std::string& name() const { return name_; }

    // A second action of the same name is refused (warning) and the existing one is
    // returned, so FindAction always has one answer.
    InputAction& AddAction(std::string name, InputActionKind kind);
    InputAction* FindAction(std::string_view name);
    const InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // Enabling arms every action for the next update, which checks the controls
    // already held (see InputAction). Disabling cancels every actuated action at once.
    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

    // Only bindings of this scheme (and shared bindings, with no scheme) are read;
    // nullopt reads every binding. Takes effect at the next update: an action driven by
    // a binding the filter now hides is canceled there, or carries on from another.
    void SetControlScheme(std::optional<std::string> scheme) { scheme_ = std::move(scheme); }
    const std::optional<std::string>& controlScheme() const { return scheme_; }

    // Reads the device state into every action; the InputSystem calls it.
    void Update(const InputDeviceState& state);

  private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::optional<std::string> scheme_;
    bool enabled_ = false;
};

}  // namespace engine
