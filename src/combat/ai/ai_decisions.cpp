/*
 * Answers a state graph's questions about one enemy. Most read what actions have recorded on the
 * blackboard and answer false without one; detection looks at the grid cells around the owner
 * instead.
 */
#include "combat/ai/ai_decisions.h"

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_reach.h"
#include "combat/ai/state_machine.h"
#include "combat/attacks/attack_data.h"
#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "world/damage/i_damageable.h"
#include "world/grid/grid.h"

bool AttackableDecision::Decide(StateMachine& machine) const {
    const AIBlackboard* board = machine.blackBoard();
    return board && board->possibleAttack;
}

bool CheckMovementTypeDecision::Decide(StateMachine& machine) const {
    const AIBlackboard* board = machine.blackBoard();
    // The attack is checked before its type, so a requiredType of None does not match a board with
    // no attack recorded.
    return board && board->possibleAttack && board->possibleAttack->movementType == requiredType;
}

bool DetectEnemyDecision::Decide(StateMachine& machine) const {
    const Character* owner = machine.machineOwner();
    if (!owner) return false;
    // Without a damageable part the owner has no side to compare with, so nobody counts as an
    // enemy.
    const IDamageable* own = machine.GetCachedComponent<IDamageable>();
    if (!own) return false;
    const Faction side = own->GetFaction();
    // Read once before the scan, and captured by value so that each cell is compared with the same
    // side.
    return ScanSightSquare(owner->thisGrid(), machine.aiStats.sightRange, [side](const Grid* cell) {
        const GridEntity* entity = cell->gridEntity();
        // A character's damageable part is its health; features are not characters.
        if (!entity || !entity->IsCharacter()) return false;
        const auto* character = dynamic_cast<const Character*>(entity);
        const HealthSystem* health = character ? character->healthSystem() : nullptr;
        // A character without health has no side here and is passed over; one of the owner's own
        // side does not count either.
        return health && health->GetFaction() != side;
    });
}

bool HasTargetDecision::Decide(StateMachine& machine) const {
    const AIBlackboard* board = machine.blackBoard();
    return board && board->nearEenmyCharacter;
}

bool IsActionDecision::Decide(StateMachine& machine) const {
    const AIBlackboard* board = machine.blackBoard();
    return board && board->isActionInProgress;
}
