#pragma once

#include "engine/core/template_library.h"

// Lets template files name the attack components:
//
//   { "type": "AttackSystem", "faction": "Player", "attackCollider": "Attack_HitTrigger",
//     "attackModuler": "Attack_Projectile", "initTimeBasedAttacks": [],
//     "initEventBasedAttacks": [], "initActionBasedAttacks": ["Warrior_Strike"] }
//   { "type": "AttackCollider" }        with { "type": "DelayedActivation" }: a hit trigger
//   { "type": "ModuleExecutor", "visualChild": "Visual", "shadowChild": "Shadow",
//     "colliderRadius": 0.25 }
//   { "type": "AreaDamageController" }, { "type": "AttackBuilder" },
//   { "type": "AttackColliderDatabase" }: set up in code or by their object's children
//
// Template names resolve in PrefabLibrary::Current(), attack names in
// AttackLibrary::Current(), when first used. Every key is optional.
void RegisterAttackComponents(engine::ComponentFactory& factory);
