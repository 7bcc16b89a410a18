#pragma once

#include "engine/core/template_library.h"

// Lets scene and template files name the presentation components.
void RegisterPresentationComponents(engine::ComponentFactory& factory);
