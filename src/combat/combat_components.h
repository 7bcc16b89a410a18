#pragma once

#include "engine/core/template_library.h"

// Lets template files name the combat components:
//
//   { "type": "AttributeSystem" }
//   { "type": "HealthSystem", "faction": "Enemy" }
//   { "type": "ConditionHandler" }
//
// "faction" is a Faction name (default "Player").
void RegisterCombatComponents(engine::ComponentFactory& factory);
