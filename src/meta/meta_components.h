#pragma once

#include "engine/core/template_library.h"

// The component kinds of karma and quests that scenes and templates may name.
void RegisterMetaComponents(engine::ComponentFactory& factory);
