#pragma once

#include "engine/core/template_library.h"

// The component kinds of the online services, for scene and template files.
void RegisterOnlineComponents(engine::ComponentFactory& factory);
