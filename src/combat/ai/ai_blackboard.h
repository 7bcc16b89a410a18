#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class AttackData;
class Character;
class Grid;

// What one enemy's AI has learnt about the world, written and read by the actions and
// decisions of its state graph. Sits on the enemy's object; the graph assets themselves
// hold nothing per enemy.
class AIBlackboard : public engine::Component {
  public:
    // Seen by the last sight record, nearest first.
    std::vector<engine::Ref<Character>> detectedCharacters;
    // Those of them on another side, nearest first.
    std::vector<engine::Ref<Character>> detectEnemyCharacters;
    engine::Ref<Character> nearCharacter;
    // The nearest seen character of another side: the enemy's target.
    engine::Ref<Character> nearEenmyCharacter;
    // A timed action the AI started has not finished; the machine waits meanwhile.
    bool isActionInProgress = false;
    // Where the enemy last vanished; the cells stay free until it lands.
    Grid* disappearGrid = nullptr;
    std::vector<const AttackData*> possibleAttacks;
    // An attack that reaches the target from where the enemy stands.
    const AttackData* possibleAttack = nullptr;
    Grid* bestGrid = nullptr;
    // Chase steps left in the current burst.
    int remainMoveCount = 0;

    // Forgets everything; the next chase step therefore ends its burst at once.
    void ReFreshBlackBoard();
};
