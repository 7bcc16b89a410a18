#pragma once

#include "engine/core/template_library.h"

// The component kinds of blessings and items that scenes and templates may name.
void RegisterBlessingsComponents(engine::ComponentFactory& factory);
