/*
 * Chooses one neighbouring cell for an enemy and starts a one-cell step to it: at random on a
 * timer, along the path to the target, or toward a cell to attack from. The patrol works in its
 * tick; the other two do everything on entering the state. Each step goes through the owner's
 * PerformMoveAction with callbacks that set and clear the in-progress mark, and
 * StateMachine::UpdateMachine stands still while that mark is set. The target comes from the
 * blackboard, so RecordNearCharacter has to run first for the chase and the positioning to do
 * anything.
 */
#include "combat/ai/move_actions.h"

#include <algorithm>
#include <array>

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_reach.h"
#include "combat/ai/state_machine.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/character.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/a_star_pathfinder.h"

namespace {

// The start and completion of a step that only marks the blackboard.
Character::Callback MarkInProgress(StateMachine& machine, bool status) {
    // Holds a Ref rather than the plain reference, because the step can outlast the machine; get()
    // then gives null and nothing is marked.
    return [machine = engine::Ref<StateMachine>(machine), status] {
        if (StateMachine* m = machine.get()) m->SetActionInProgress(status);
    };
}

}  // namespace

void PatrolAction::EnterAction(StateMachine& machine) const {
    // Restarted on each entry, so a full interval passes in the state before the first step.
    machine.SetAiTimer(ActionTimer::PatrolAction, 0);
}

void PatrolAction::Act(StateMachine& machine) const {
    // Ticks skipped by UpdateMachine during a step or a wait add nothing here. With
    // patrolActionTime 2 and frames of 0.5 s, the sums 0.5 to 2.0 return and the fifth tick, at
    // 2.5, steps.
    const float elapsed = machine.aiTimer(ActionTimer::PatrolAction) + engine::Time::deltaTime();
    machine.SetAiTimer(ActionTimer::PatrolAction, elapsed);
    if (elapsed <= machine.aiStats.patrolActionTime) return;
    // Reset before the checks below, so a blocked or missing neighbour costs a whole interval
    // instead of being retried on the next frame.
    machine.SetAiTimer(ActionTimer::PatrolAction, 0);

    Character* owner = machine.machineOwner();
    GridRepository* store = GridRepository::TryGetInstance();
    if (!owner || !store) return;
    const Grid* from = owner->thisGrid();
    Grid* next = nullptr;
    switch (engine::Random::Range(0, 4)) {
        case 0:
            next = store->GetUpperGrid(from, 1);
            break;
        case 1:
            next = store->GetUnderGrid(from, 1);
            break;
        case 2:
            next = store->GetLeftGrid(from, 1);
            break;
        default:
            next = store->GetRightGrid(from, 1);
            break;
    }
    // Only the anchor's neighbour is asked: a larger enemy's own footprint answers
    // BlockedByCharacter, and the rest of its new footprint is its SetGrid's to check.
    if (!next || next->CheckTileState(owner->MoveType()).Result != TileCheckResult::Passable)
        return;
    owner->PerformMoveAction(next, MarkInProgress(machine, true), MarkInProgress(machine, false));
}

void ChaseTargetAction::EnterAction(StateMachine& machine) const {
    AIBlackboard* board = machine.blackBoard();
    Character* owner = machine.machineOwner();
    if (!board || !owner) return;
    Character* target = board->nearEenmyCharacter.get();
    if (!target) return;
    // Index 0 is the cell the owner stands on: a straight path from (0,0) to (3,0) has four
    // entries and path[1] is (1,0). The search is repeated on each entry, so a target that moved
    // is followed.
    const std::vector<Grid*> path =
        AStarPathfinder::FindPath(owner->thisGrid(), target->thisGrid(), owner->MoveType(), owner);
    // No way there, or already beside the target.
    if (path.size() <= 2) return;

    auto onComplete = [ref = engine::Ref<StateMachine>(machine)] {
        StateMachine* m = ref.get();
        if (!m) return;
        if (AIBlackboard* b = m->blackBoard()) {
            // Counts finished steps. With 3 left, two steps leave 2 and 1; the third reaches 0,
            // refills the burst and starts the pause. A moveCount of 1 or less pauses after each
            // step.
            if (--b->remainMoveCount <= 0) {
                b->remainMoveCount = m->aiStats.moveCount;
                m->SetWaitTimer(m->aiStats.moveDelayTime);
            }
        }
        m->SetActionInProgress(false);
    };
    // Clearing here holds whether or not the refused move had already run its start callback.
    if (!owner->PerformMoveAction(path[1], MarkInProgress(machine, true), onComplete))
        machine.SetActionInProgress(false);
}

// Works backwards from the target: collects the cells an attack could be centred from, drops those
// the owner cannot stand on, and takes the first step of the shortest path to one of them.
void FindBestPositionAction::EnterAction(StateMachine& machine) const {
    AIBlackboard* board = machine.blackBoard();
    Character* owner = machine.machineOwner();
    if (!board || !owner) return;
    Character* target = board->nearEenmyCharacter.get();
    if (!target) return;
    AttackSystem* attacks = machine.GetCachedComponent<AttackSystem>();
    if (!attacks) {
        engine::Log::Error("AttackSystem 컴포넌트를 찾을 수 없습니다.");
        return;
    }
    GridRepository* store = GridRepository::TryGetInstance();
    const Grid* targetCell = target->thisGrid();
    const Grid* ownCell = owner->thisGrid();

    // Cells from which the centre of some attack's area lands on the target, in the order
    // first found.
    std::vector<Grid*> candidates;
    if (store && targetCell) {
        for (const AttackData* attack : attacks->GetAvailableActionAttacks()) {
            if (!attack) continue;
            for (const RangeModule& module : attack->attackRanges) {
                for (Direction facing : FacingsOf(module.type)) {
                    // The turned offset leads from attacker to area centre, so subtracting it from
                    // the target gives the attacker's cell. For a target at (5,5) and a turned
                    // offset of (0,1) that is (5,4).
                    const engine::Int2 turned = TurnOffset(module.offset, facing);
                    Grid* cell =
                        store->GetGridAt(targetCell->x() - turned.x, targetCell->y() - turned.y);
                    if (cell &&
                        std::find(candidates.begin(), candidates.end(), cell) == candidates.end())
                        candidates.push_back(cell);
                }
            }
        }
    }
    const MovementType moveType = owner->MoveType();
    // Done before the path searches, so none is spent on a cell where the owner could not stand.
    std::erase_if(candidates, [&](const Grid* cell) { return !cell->IsPassable(moveType, owner); });
    if (candidates.empty()) {
        machine.SetActionInProgress(false);
        return;
    }
    std::stable_sort(candidates.begin(), candidates.end(), [ownCell](const Grid* a, const Grid* b) {
        return GridRepository::GetManhattanDistance(ownCell, a) <
               GridRepository::GetManhattanDistance(ownCell, b);
    });

    std::vector<Grid*> best;
    bool found = false;
    for (const Grid* candidate : candidates) {
        std::vector<Grid*> path = AStarPathfinder::FindPath(ownCell, candidate, moveType, owner);
        if (path.empty()) continue;
        // The found flag is needed because the empty best has size 0, which no path undercuts. The
        // test is strict, so at equal length the candidate closer by Manhattan distance, tried
        // earlier, stays.
        if (!found || path.size() < best.size()) {
            best = std::move(path);
            found = true;
        }
    }
    // A path of one cell has no best[1] to step to; the owner then stays and the mark is cleared
    // below.
    if (found && best.size() > 1 &&
        owner->PerformMoveAction(best[1], MarkInProgress(machine, true),
                                 MarkInProgress(machine, false)))
        return;
    machine.SetActionInProgress(false);
}
