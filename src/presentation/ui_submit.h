#pragma once

#include <functional>

#include "engine/util/delegate.h"

namespace engine {
class InputAction;
}

// The interface's confirm key: the "UI/Submit" action (Enter, the gamepad's south button),
// heard when it is pressed. Binding turns the "UI" map on. Returns the action bound, null
// when the maps hold none (then nothing is heard and nothing needs unbinding).
engine::InputAction* BindSubmit(engine::HandlerId& handler, std::function<void()> onPress);
// Forgets the binding, if the action is still the one the maps hold.
void UnbindSubmit(engine::InputAction*& action, engine::HandlerId& handler);
