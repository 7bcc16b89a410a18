#pragma once

#include "engine/core/template_library.h"

// Lets template files name the combat components:
//
//   { "type": "AttributeSystem" }
//   { "type": "HealthSystem", "faction": "Enemy" }
//   { "type": "ConditionHandler" }
//   { "type": "Character", "sortOrder": "Enemy", "idleStateName": "Idle",
//     "damageNumberOffset": [0, 0.2, 0], "shieldNumberOffset": [0, -0.25, 0] }
//   { "type": "CharacterMove", "isSlide": false, "moveType": "Flying", "moveEase": "Linear" }
//     (also "PlayerMove" and "EnemyMove", with the same fields)
//   { "type": "AnimationFlagReceiver" }            on the "Sprite" child
//   { "type": "ParameterRefresh", "state": "Attack", "parameter": "Attack" }
//   { "type": "Sprite2DSetup", "litColor": "#ffffff", "shadowColor": "#000000",
//     "transitionSpeed": 5, "circleRadius": 0.35, "circleOffset": [0, 0.25] }
//
//   { "type": "Player", ... }                       see combat/player/player.h
//   { "type": "PlayerController" }
//   { "type": "PlayerPlacement" }                   the game scene's placement manager
//   { "type": "CombatContentLoader" }               the game scene's combat content
//   { "type": "Animator", "controller": "Warrior" } a controller of combat/animators
//   { "type": "BoxCollider2D", "size": [0.8, 0.8], "offset": [0, 0] }
//   { "type": "StateMachine", "graph": "Ghoul" }  see combat/ai/ai_components.h
//   { "type": "AIBlackboard" }
//
// "faction" is a Faction name (default "Player"), "sortOrder" a SortingOrder name (default
// "UnderFeature"), "moveType" a MovementType name (default "Ground"), "moveEase" an ease name
// (default "Linear"). Every key is optional.
void RegisterCombatComponents(engine::ComponentFactory& factory);
