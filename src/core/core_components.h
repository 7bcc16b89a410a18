#pragma once

#include "engine/core/template_library.h"

// Lets scene and template files name the core's components.
void RegisterCoreComponents(engine::ComponentFactory& factory);
