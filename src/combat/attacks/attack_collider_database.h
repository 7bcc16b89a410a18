#pragma once

#include "engine/core/component.h"

// Marks the object holding the attack colliders of a template; it has no fields or
// behaviour.
//
//   { "type": "AttackColliderDatabase" }
class AttackColliderDatabase : public engine::Component {};
