/*
 * Runs a character's timed actions: moving, dashing, attacking and jumping. BeginAction is the
 * shared gate and timer: it refuses unless the character is Idle and not stunned, sets the state,
 * runs the start callback, and starts a routine that returns the state to Idle before the
 * completion callback. The Perform methods add their own checks and wrap the caller's callbacks
 * with mover and animator work. A dash is a second routine that begins one such action per cell.
 * An attack's hit comes separately, when OnAttackTiming consumes the request that
 * PerformAttackAction had accepted.
 */
#include "combat/attacks/attack_data.h"
#include "combat/character/character.h"
#include "combat/character/character_anim_id.h"
#include "combat/character/character_attacks.h"
#include "combat/conditions/condition_handler.h"
#include "combat/movement/character_move.h"
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "world/grid/grid.h"
#include "world/pathfinding/grid_query.h"

namespace {

// MoveSpeed() is used as seconds per cell, so a smaller value is faster: at 0.4 a dash cell takes
// 0.1 s, before flooring.
constexpr float kDashStepRate = 0.25f;  // of MoveSpeed, per cell

void Run(const Character::Callback& callback) {
    if (callback) callback();
}

}  // namespace

// Root is left out on purpose of this gate: a rooted character can still attack, while move, dash
// and jump test IsRooted themselves. Without a condition handler only the state counts.
bool Character::IsActionEnable() const {
    if (currentState_ != CharacterState::Idle) return false;
    ConditionHandler* conditions = conditionHandler();
    return !(conditions && conditions->HasStatus(StatusType::Stun));
}

bool Character::IsRooted() const {
    ConditionHandler* conditions = conditionHandler();
    return conditions && conditions->HasStatus(StatusType::Root);
}

// An empty name is skipped, so an attack without an animation parameter needs no check at the
// call.
void Character::SetAnimatorBool(std::string_view name, bool value) {
    engine::Animator* anim = animator();
    if (anim && !name.empty()) anim->SetBool(name, value);
}

void Character::ResetChildLocalPosition() {
    if (engine::Transform* child = childTransform()) child->SetLocalPosition({0, 0, 0});
}

bool Character::BeginAction(CharacterState state, float duration, Callback onStart,
                            Callback onComplete) {
    if (!IsActionEnable()) return false;
    // Still registered only when this is begun from inside the previous completion.
    StopRoutineHandle(activeActionRoutine_);

    // The floored value is stored as well as waited on, so currentActionDuration_ matches the
    // routine's real length.
    duration = FloorActionDuration(duration);
    // Set before onStart runs: an action requested from inside onStart finds the state no longer
    // Idle and is refused.
    currentState_ = state;
    currentActionDuration_ = duration;
    timeInCurrentAction_ = 0;
    Run(onStart);

    // Identifies this action to its own completion. If action 7 completes and its onComplete
    // begins action 8, the check compares 8 with 7 and keeps the new handle.
    const uint64_t serial = ++actionSerial_;
    activeActionRoutine_ =
        StartRoutine(ActionRoutine(duration, [this, serial, onComplete = std::move(onComplete)] {
            // Idle comes before the callback, otherwise onComplete could not chain another action
            // through IsActionEnable.
            currentState_ = CharacterState::Idle;
            Run(onComplete);
            // A completion that began the next action leaves that action's handle in place.
            if (actionSerial_ == serial) activeActionRoutine_ = {};
        }));
    return true;
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
engine::Routine Character::ActionRoutine(float duration, Callback onComplete) {
    co_await engine::WaitForSeconds(duration);
    Run(onComplete);
}

// Completions do not run on this path, so currentState_ and the animator bools stay as the action
// left them. Both handles matter, because a dash waits on its cell's action in a routine of its
// own.
void Character::StopActiveAction() {
    StopRoutineHandle(dashRoutine_);
    StopRoutineHandle(activeActionRoutine_);
}

bool Character::PerformMoveAction(Grid* targetGrid, Callback onStart, Callback onComplete) {
    if (IsRooted()) {
        engine::Log::Info("속박 상태라 움직일 수 없습니다!");
        return false;
    }
    return BeginAction(
        CharacterState::Moving, MoveSpeed(),
        [this, targetGrid, onStart = std::move(onStart)] {
            SetAnimatorBool(CharacterAnimID::Move, true);
            if (CharacterMove* mover = moveSystem()) mover->MoveTo(targetGrid);
            Run(onStart);
        },
        MoveActionCompletion(std::move(onComplete)));
}

Character::Callback Character::MoveActionCompletion(Callback onComplete) {
    return [this, onComplete = std::move(onComplete)] {
        ResetChildLocalPosition();
        SetAnimatorBool(CharacterAnimID::Move, false);
        Run(onComplete);
    };
}

// True means the dash routine was started, not that a cell was crossed: a blocked first cell still
// returns true.
bool Character::PerformDashAction(Direction direction, int maxStep, Callback onStart,
                                  Callback onComplete) {
    if (IsRooted() || !IsActionEnable()) return false;
    StopRoutineHandle(activeActionRoutine_);
    StopRoutineHandle(dashRoutine_);
    dashRoutine_ =
        StartRoutine(DashRoutine(direction, maxStep, std::move(onStart), std::move(onComplete)));
    return true;
}

engine::Routine Character::DashRoutine(Direction direction, int maxStep, Callback onStart,
                                       Callback onComplete) {
    // onStart and the Dash bool come before the first cell is examined, so a dash of zero cells
    // still runs both callbacks.
    Run(onStart);
    SetAnimatorBool(CharacterAnimID::Dash, true);
    for (int step = 1; step <= maxStep; ++step) {
        // Looked up afresh from the current cell on each pass, one cell ahead in the given
        // direction. A missing, occupied or unwalkable cell ends the dash early, still through the
        // cleanup below.
        Grid* next = GridQuery::GetLocalDirectionalGrid(thisGrid(), {0, 1}, direction);
        if (!next || next->HasMainObject() || !next->IsWalkable()) break;
        const bool began = BeginAction(
            CharacterState::Dash, MoveSpeed() * kDashStepRate,
            [this, next] {
                if (CharacterMove* mover = moveSystem()) mover->DashTo(next);
            },
            [this] { ResetChildLocalPosition(); });
        // A stun that arrived mid-dash refuses the next cell: the dash ends there.
        if (!began) break;
        // The cell's action lasts the dash step. Waiting on its routine rather than on a
        // timer of the same length resumes after the action has gone back to Idle, whichever
        // of the two would be woken first in that frame.
        engine::RoutineHandle cellAction = activeActionRoutine_;
        // Waits on a local copy because the cell's completion clears activeActionRoutine_.
        co_await cellAction;
    }
    SetAnimatorBool(CharacterAnimID::Dash, false);
    // Cleared before the callback: a completion that starts another dash would otherwise stop this
    // routine while it runs, and its new handle would then be wiped.
    dashRoutine_ = {};
    Run(onComplete);
}

// attackData is captured as a pointer and read again at completion, so it must outlive the action.
// A clip in use sets the length: a 0.6 s clip holds the Attacking state for 0.6 s, whatever
// AttackSpeed() returns.
bool Character::PerformAttackAction(const AttackData* attackData, Callback onAttackStart,
                                    Callback onAttackComplete) {
    if (!attackData) return false;
    float length = AttackSpeed();
    if (attackData->useAnimation && attackData->animClip) length = attackData->animClip->length;

    ICharacterAttacks* attacks = attackSystem();
    if (!attacks || !attacks->RequestActionBasedAttack(*attackData)) return false;

    const bool began = BeginAction(
        CharacterState::Attacking, length,
        [this, attackData, onAttackStart = std::move(onAttackStart)] {
            if (ICharacterAttacks* system = attackSystem()) system->PerformAttack(*attackData);
            SetAnimatorBool(attackData->animName, true);
            Run(onAttackStart);
        },
        [this, attackData, onAttackComplete = std::move(onAttackComplete)] {
            SetAnimatorBool(attackData->animName, false);
            Run(onAttackComplete);
        });
    // The request was accepted (its cooldown runs) but no clip of this attack will play:
    // left pending, it would be fired by the attack frame of whatever clip plays next.
    if (!began && attacks->currentActionAttack() == attackData) attacks->ClearCurrentActionAttack();
    return began;
}

void Character::OnAttackTiming() {
    ICharacterAttacks* attacks = attackSystem();
    if (!attacks) return;
    // With nothing pending, an attack frame produces no hit, so a clip with several attack frames
    // hits once per accepted request.
    const AttackData* pending = attacks->currentActionAttack();
    if (!pending) return;
    // Cleared first, so an attack frame reached again from inside the generation cannot
    // fire it twice.
    attacks->ClearCurrentActionAttack();
    attacks->GenerateAttack(*pending, this);
}

void Character::OnAttackHit(const AttackData&, IDamageable*, const DamageInfo&) {}

bool Character::PerformJumpAction(Grid* targetGrid, float speedRateByMoveSpeed, float jumpForce,
                                  Callback onJumpStart, Callback onJumpComplete) {
    if (IsRooted()) {
        engine::Log::Info("속박 상태라 움직일 수 없습니다!");
        return false;
    }
    // Floored here too, since the mover receives this same value: the jump motion and the action
    // have to last equally long.
    const float duration = FloorActionDuration(MoveSpeed() * speedRateByMoveSpeed);
    return BeginAction(
        CharacterState::Jumping, duration,
        [this, targetGrid, duration, jumpForce, onJumpStart = std::move(onJumpStart)] {
            SetAnimatorBool(CharacterAnimID::Jump, true);
            if (CharacterMove* mover = moveSystem()) mover->JumpTo(targetGrid, duration, jumpForce);
            Run(onJumpStart);
        },
        [this, onJumpComplete = std::move(onJumpComplete)] {
            ResetChildLocalPosition();
            SetAnimatorBool(CharacterAnimID::Jump, false);
            Run(onJumpComplete);
        });
}
