/*
 * Caches the character found beside the mover, after the base set-up.
 */
#include "combat/movement/enemy_move.h"

#include "combat/character/character.h"

void EnemyMove::Awake() {
    CharacterMove::Awake();
    enemy_ = GetComponent<Character>();
}
