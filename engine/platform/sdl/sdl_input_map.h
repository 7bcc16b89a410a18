#pragma once

#include <SDL.h>

#include "engine/platform/input_event.h"

namespace engine {

// Physical key positions, so W A S D stay where they are on any keyboard layout.
Key KeyFromScancode(SDL_Scancode scancode);

// False for controls the game has no name for (guide, paddles, stick clicks, ...).
bool GamepadButtonFromSdl(SDL_GameControllerButton sdlButton, GamepadButton& out);
bool GamepadAxisFromSdl(SDL_GameControllerAxis sdlAxis, GamepadAxis& out);

// SDL's raw axis value as the engine sees it: sticks in -1..1 with up positive (SDL's y
// grows downward), triggers in 0..1.
float NormalizeAxis(GamepadAxis axis, Sint16 raw);
// A plain joystick's axis the same way: -1..1, y flipped to grow upward.
float NormalizeJoystickAxis(JoystickAxis axis, Sint16 raw);

}  // namespace engine
