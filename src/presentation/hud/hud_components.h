#pragma once

#include "engine/core/template_library.h"

// The HUD, the world's feedback (numbers, pickup icons) and the world messages.
void RegisterHudComponents(engine::ComponentFactory& factory);
