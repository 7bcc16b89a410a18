#pragma once

#include <span>

#include "engine/math/vec.h"

namespace engine::ui {

class Button;

// The button keys and pads move the focus to from `current` in `direction` (canvas axes, y
// up; the "UI/Navigate" value): among `candidates` that take input, the nearest whose centre
// lies that way, distance across the direction counting double so a move stays in its row or
// column. Without a current one, the first candidate that takes input. Null when none lies
// that way (the focus stays).
Button* NavigateFocus(std::span<Button* const> candidates, const Button* current, Vec2 direction);

}  // namespace engine::ui
