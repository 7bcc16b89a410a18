/*
 * Fills the blackboard on entering a state with who is in sight, which of them is the target and
 * which attack reaches it. RecordNearCharacter writes the target that RecordPossibleAttack reads,
 * so it has to run first. The results are a snapshot: ticks do not update them, and the move
 * actions work from whatever the last scan left. The clearing and delay actions need no target.
 */
#include "combat/ai/record_actions.h"

#include <algorithm>
#include <optional>

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_reach.h"
#include "combat/ai/state_machine.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "engine/core/transform.h"
#include "world/damage/i_damageable.h"
#include "world/grid/grid.h"

namespace {

// The character standing on a cell, when its main occupant is one.
Character* CharacterOn(const Grid* cell) {
    GridEntity* entity = cell->gridEntity();
    if (!entity || !entity->IsCharacter()) return nullptr;
    return dynamic_cast<Character*>(entity);
}

struct Seen {
    Character* character;
    // Squared length, which sorts like the true distance without a root: an offset of (3,4,0)
    // gives 25 and comes after (4,0,0) with 16.
    float distance;
};

// Sorts the caller's vector in place. The result holds Refs, so a character destroyed after the
// scan reads as null later.
std::vector<engine::Ref<Character>> NearestFirst(std::vector<Seen>& seen) {
    // Stable: at equal distance the scan order (lower column, then lower row) wins.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    std::vector<engine::Ref<Character>> out;
    out.reserve(seen.size());
    for (const Seen& entry : seen)
        out.emplace_back(entry.character);
    return out;
}

}  // namespace

void RecordNearCharacter::EnterAction(StateMachine& machine) const {
    Character* owner = machine.machineOwner();
    AIBlackboard* board = machine.blackBoard();
    if (!owner || !board) return;
    const engine::Vec3 p = owner->transform().position();
    // Stays empty when the owner has no IDamageable; nobody then counts as hostile and the scan
    // ends without a target.
    std::optional<Faction> side;
    if (IDamageable* own = machine.GetCachedComponent<IDamageable>()) side = own->GetFaction();

    std::vector<Seen> seen;
    std::vector<Seen> hostile;
    ScanSightSquare(owner->thisGrid(), machine.aiStats.sightRange, [&](const Grid* cell) {
        Character* other = CharacterOn(cell);
        if (!other || other == owner) return false;
        // A character of several cells is met once per cell.
        if (std::any_of(seen.begin(), seen.end(),
                        [other](const Seen& s) { return s.character == other; }))
            return false;
        const engine::Vec3 d = other->transform().position() - p;
        const Seen entry{other, d.x * d.x + d.y * d.y + d.z * d.z};
        seen.push_back(entry);
        HealthSystem* health = other->healthSystem();
        // A character without a health system has no side to compare, so it is detected but not
        // hostile.
        if (side && health && health->GetFaction() != *side) hostile.push_back(entry);
        return false;
    });

    board->detectedCharacters = NearestFirst(seen);
    board->detectEnemyCharacters = NearestFirst(hostile);
    board->nearCharacter =
        board->detectedCharacters.empty() ? nullptr : board->detectedCharacters.front();
    // With no hostile in sight the old target is dropped, and the chase, positioning and attack
    // choice return early.
    board->nearEenmyCharacter =
        board->detectEnemyCharacters.empty() ? nullptr : board->detectEnemyCharacters.front();
    owner->LookAtCharacter(board->nearEenmyCharacter.get());
}

void RecordPossibleAttack::EnterAction(StateMachine& machine) const {
    AIBlackboard* board = machine.blackBoard();
    Character* owner = machine.machineOwner();
    if (!board || !owner) return;
    Character* target = board->nearEenmyCharacter.get();
    if (!target) return;
    AttackSystem* attacks = machine.GetCachedComponent<AttackSystem>();
    if (!attacks) return;
    // Cleared only past the checks above, so an entry without a target or attack system leaves the
    // earlier choice in place.
    board->possibleAttack = nullptr;
    const Grid* targetCell = target->thisGrid();
    if (!targetCell) return;
    // The first attack that reaches wins, so the order of this list is the priority.
    for (const AttackData* attack : attacks->GetAvailableActionAttacks()) {
        if (attack && AreaContains(attack->attackRanges, owner->thisGrid(), targetCell)) {
            board->possibleAttack = attack;
            return;
        }
    }
}

void RecordClearAction::EnterAction(StateMachine& machine) const {
    if (AIBlackboard* board = machine.blackBoard()) board->ReFreshBlackBoard();
}

void SetActDelayTimeAction::EnterAction(StateMachine& machine) const {
    // Keeps a running wait, such as the chase's pause, from being replaced. A finished timer can
    // lie below 0, because UpdateMachine subtracts whole frames.
    if (machine.aiTimer(ActionTimer::WaitDelay) <= 0)
        machine.SetWaitTimer(machine.aiStats.actDelayTime);
}
