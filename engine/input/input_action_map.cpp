/*
 * Keeps a list of named actions and passes enabling, disabling and device updates on to them. The
 * enabled flag and the list are shared state that a handler may change in the middle of a loop.
 * Names are found by a linear search.
 */
#include "engine/input/input_action_map.h"

#include <utility>

#include "engine/util/log.h"

namespace engine {

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionKind kind) {
    if (InputAction* existing = FindAction(name)) {
        Log::Warning("[Input] map '", name_, "' already has an action '", name,
                     "'; the second is ignored");
        return *existing;
    }
    actions_.push_back(std::make_unique<InputAction>(std::move(name), kind));
    InputAction& action = *actions_.back();
    // Enable returns early on a map that is already enabled, so an action added later has to be
    // enabled here.
    if (enabled_) action.Enable();
    return action;
}

InputAction* InputActionMap::FindAction(std::string_view name) {
    for (auto& action : actions_)
        if (action->name() == name) return action.get();
    return nullptr;
}

const InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_)
        if (action->name() == name) return action.get();
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled_) return;
    enabled_ = true;
    for (auto& action : actions_)
        action->Enable();
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // By index: a canceled handler may add actions to this map.
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->Disable();
}

void InputActionMap::Update(const InputDeviceState& state) {
    // Both conditions are checked again before each action: once a handler disables the map the
    // pass stops, and an action added by a handler is updated in this pass.
    for (size_t i = 0; i < actions_.size() && enabled_; ++i)
        actions_[i]->Update(state, scheme_);
}

}  // namespace engine
