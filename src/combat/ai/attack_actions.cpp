/*
 * Runs the enemy actions that outlast the call starting them: the plain attack, the vanishing, and
 * the jump attack that brings a vanished enemy down. Each marks the machine as busy on entry; a
 * later callback or routine clears the mark, or the action clears it itself when nothing could
 * begin. DisappearAction leaves the old cell in the blackboard's disappearGrid, which the jump
 * attack uses as its fallback for seating. Deferred work holds engine::Ref handles and tests them
 * again, since the enemy may be gone by then.
 */
#include "combat/ai/attack_actions.h"

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_landing.h"
#include "combat/ai/state_machine.h"
#include "combat/character/character.h"
#include "engine/anim/animator.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tweens.h"
#include "world/grid/grid.h"

namespace {

constexpr const char* kDisappearState = "Disappear";

void SetColliderEnabled(Character& owner, bool enabled) {
    if (engine::BoxCollider2D* box = owner.collider()) box->SetEnabled(enabled);
}

// The end of a finished attack: the wait, then the machine goes on.
void FinishAttack(StateMachine& machine) {
    // The wait comes only after an attack that ran to its end; the paths where no attack began
    // clear the mark without it.
    machine.SetWaitTimer(machine.aiStats.attackDelay);
    machine.SetActionInProgress(false);
}

// The handles are taken by value so that they live in the coroutine's own frame across its
// suspensions.
engine::Routine VanishRoutine(engine::Ref<Character> owner, engine::Ref<StateMachine> machine,
                              float delayTime) {
    engine::Animator* animator = owner ? owner->animator() : nullptr;
    if (animator) animator->Play(kDisappearState);
    co_await engine::NextFrame();
    // Fetched again because the owner may have been destroyed during the frame just waited.
    animator = owner ? owner->animator() : nullptr;
    // When another state is playing, the whole wait is skipped, delayTime included. Otherwise a
    // clip of 0.5 s with a delayTime of 0.2 holds the machine for 0.7 s.
    if (animator && animator->currentStateName() == kDisappearState)
        co_await engine::WaitForSeconds(animator->currentClipLength() + delayTime);
    // Reached on every path that resumes, even without an owner or animator, so a living machine
    // does not stay busy.
    if (StateMachine* m = machine.get()) m->SetActionInProgress(false);
}

// The jump attack once the shadow is back: strike, or seat the enemy when the strike
// cannot begin.
void StrikeOnLanding(engine::Ref<StateMachine> machineRef, Grid* landing) {
    StateMachine* machine = machineRef.get();
    Character* owner = machine ? machine->machineOwner() : nullptr;
    AIBlackboard* board = machine ? machine->blackBoard() : nullptr;
    if (!owner || !board) return;
    engine::Ref<Character> ownerRef(owner);
    const bool began = owner->PerformAttackAction(
        board->possibleAttack,
        [ownerRef] {
            // Undoes the collider switch-off made by DisappearAction.
            if (Character* o = ownerRef.get()) SetColliderEnabled(*o, true);
        },
        [machineRef, landing] {
            StateMachine* m = machineRef.get();
            if (!m) return;
            Character* o = m->machineOwner();
            AIBlackboard* b = m->blackBoard();
            // The push that seats the caster may have found the landing row full.
            if (o && !o->thisGrid())
                PlaceOnNearestFreeCell(*o, landing, b ? b->disappearGrid : nullptr);
            FinishAttack(*m);
        });
    // The completion callback now ends the action, and it still needs disappearGrid as a fallback,
    // so the field is not cleared on this path.
    if (began && !owner->IsActionEnable()) return;
    // No attack is under way, so no callback can be relied on to seat the enemy. The fallback cell
    // has to be read before the next line forgets it.
    if (!owner->thisGrid()) PlaceOnNearestFreeCell(*owner, landing, board->disappearGrid);
    board->disappearGrid = nullptr;
    machine->SetActionInProgress(false);
}

}  // namespace

void AttackAction::EnterAction(StateMachine& machine) const {
    Character* owner = machine.machineOwner();
    AIBlackboard* board = machine.blackBoard();
    if (!owner || !board) return;
    // Set before the attack starts, so that a completion arriving during the call would not have
    // its clearing overwritten.
    machine.SetActionInProgress(true);
    owner->LookAtCharacter(board->nearEenmyCharacter.get());
    const bool began = owner->PerformAttackAction(board->possibleAttack, {},
                                                  [ref = engine::Ref<StateMachine>(machine)] {
                                                      if (StateMachine* m = ref.get())
                                                          FinishAttack(*m);
                                                  });
    // A character that reports an attack yet is still free to act did not begin one.
    if (!began || owner->IsActionEnable()) machine.SetActionInProgress(false);
}

void JumpAttackAction::EnterAction(StateMachine& machine) const {
    Character* owner = machine.machineOwner();
    AIBlackboard* board = machine.blackBoard();
    if (!owner || !board) return;
    machine.SetActionInProgress(true);
    Character* target = board->nearEenmyCharacter.get();
    Grid* targetCell = target ? target->thisGrid() : nullptr;
    // Without a target cell there is no preferred landing: an enemy off the cells is seated by
    // searching outwards from where it vanished, and one that still holds a cell stays there.
    if (!targetCell) {
        if (!owner->thisGrid()) PlaceOnNearestFreeCell(*owner, nullptr, board->disappearGrid);
        machine.SetActionInProgress(false);
        return;
    }
    Grid* landing = LandingCellOffWalls(targetCell);
    // The object alone: the enemy takes its cells when the attack's push seats it.
    owner->transform().SetPosition(landing->vector3Pos());

    engine::Ref<StateMachine> ref(machine);
    engine::Transform* shadow = owner->shadowTransform();
    // With no shadow to grow there is nothing to wait for, so the strike follows at once.
    if (!shadow) {
        StrikeOnLanding(ref, landing);
        return;
    }
    // The machine stays busy while the shadow grows; the strike starts only from the tween's
    // completion.
    engine::tween::ScaleTo(*shadow, {1, 1, 0}, shadowAppearTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([ref, landing] { StrikeOnLanding(ref, landing); });
}

void DisappearAction::EnterAction(StateMachine& machine) const {
    Character* owner = machine.machineOwner();
    AIBlackboard* board = machine.blackBoard();
    if (!owner || !board) return;
    machine.SetActionInProgress(true);
    // Must be saved before GridClear gives the cells up, or the way back would be lost.
    board->disappearGrid = owner->thisGrid();
    owner->GridClear();
    SetColliderEnabled(*owner, false);
    // This routine alone ends the action; the shadow's shrinking runs beside it and is not waited
    // for.
    owner->StartRoutine(VanishRoutine(engine::Ref<Character>(owner),
                                      engine::Ref<StateMachine>(machine), delayTime));
    if (engine::Transform* shadow = owner->shadowTransform())
        engine::tween::ScaleTo(*shadow, {0, 0, 0}, shadowDisappearTime)
            .SetEase(engine::Ease::InCubic);
}
