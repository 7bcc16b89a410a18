/*
 * Resets one enemy's knowledge, after which the decisions that read the board answer false until
 * something is recorded again.
 */
#include "combat/ai/ai_blackboard.h"

#include "combat/character/character.h"

void AIBlackboard::ReFreshBlackBoard() {
    detectedCharacters.clear();
    detectEnemyCharacters.clear();
    possibleAttacks.clear();
    nearCharacter = nullptr;
    nearEenmyCharacter = nullptr;
    possibleAttack = nullptr;
    bestGrid = nullptr;
    disappearGrid = nullptr;
    remainMoveCount = 0;
    isActionInProgress = false;
}
