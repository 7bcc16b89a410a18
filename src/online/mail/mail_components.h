#pragma once

#include "engine/core/template_library.h"

// The mailbox's component kinds, for scene and template files.
void RegisterMailComponents(engine::ComponentFactory& factory);
