#pragma once

#include "engine/core/template_library.h"

// Lets template files name the pool components:
//
//   { "type": "AutoReturnToPool", "condition": "LifeTime", "lifeTime": 0.5 }
//   { "type": "PoolKeyHolder" }
//
// "condition" is "ParticleSystem" (the default), "LifeTime" or "ManualOnly"; "lifeTime" is
// seconds (default 2, not negative). PoolKeyHolder has no fields: the pools set its key.
void RegisterPoolComponents(engine::ComponentFactory& factory);
