#pragma once

#include "engine/core/template_library.h"

// Lets template files name the enemy components:
//
//   { "type": "Enemy", "enemyType": "Ghoul", "isRemainCorpse": false,
//     "remainCorpseColor": "#4e4a4e" }
//     (also "EnemySlime", "EnemyChef", and "EnemyBoss" / "EnemyKingSlime", which add
//      "bossKillPrefab" and "bossHpCutSilver", template names)
//   { "type": "HpBarBehaviour", "hpBar": "Bar", "hpBarBack": "BarBack", "frame": "Frame",
//     "backGround": "Back", "lerpSpeed": 1, "visibilityTime": 3 }
void RegisterEnemyComponents(engine::ComponentFactory& factory);
