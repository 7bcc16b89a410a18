#pragma once

#include "engine/core/template_library.h"

// Lets template files name the AI components:
//
//   { "type": "StateMachine", "graph": "Ghoul" }   a graph of combat/ai (required)
//   { "type": "AIBlackboard" }
//
// The graphs must be loaded (AiGraphLibrary) before such templates: an unknown graph name
// fails the template.
void RegisterAiComponents(engine::ComponentFactory& factory);
