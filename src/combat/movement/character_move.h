#pragma once

#include <cstdint>

#include "combat/movement/i_movable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/util/delegate.h"

class Character;
class Grid;
namespace engine {
class Transform;
}

// Carries a character from cell to cell on screen and keeps its cells in step with the
// motion: the target cell is claimed before the tween starts, the old cell is left halfway
// and the move is completed (reservation released, the new cell's tile and covers told) at
// the end, before OnMoveEnd. It offers a step (the root slides while the "Sprite" child
// hops), a dash step, a jump and a push. Cells are one world unit apart, so a tween targets
// the cell's (column, row, 0).
//
// One motion runs at a time. A motion started while another still runs first finishes the
// other's bookkeeping (its halfway release if still due, its completion and OnMoveEnd), so a
// new step, a push or a teleport never leaves a cell claimed by a motion that was cut short.
class CharacterMove : public engine::Component, public IMovable {
  public:
    // Per template: a step without the hop, how the character crosses cells, the ease of the
    // root's position in a step and a jump.
    bool isSlide = false;
    MovementType moveType = MovementType::Ground;
    engine::Ease moveEase = engine::Ease::Linear;

    // (character, its cell once the target was claimed: the target, or the cell it stays on
    // when the claim was refused)
    engine::Delegate<void(Character&, Grid*)> OnMoveStart;
    // (character, the cell it arrived on: the target, or the cell it hopped on when the claim
    // was refused)
    engine::Delegate<void(Character&, Grid*)> OnMoveEnd;

    // Stores the sprite child and the tween length of one step; Character::Initialize
    // passes the "Sprite" child and the kind's base move speed.
    void Initialize(engine::Transform* childTransform, float moveSpeed);

    MovementType MoveType() const override { return moveType; }
    // From the start of a step, dash step or jump until its end; a push leaves it alone.
    bool IsMoving() const override { return isMoving_; }
    float moveSpeed() const { return moveSpeed_; }
    Character* character() const { return character_.get(); }

    // One step, lasting moveSpeed: the root to the target while the sprite child hops 0.3
    // up and back (out-quadratic, no hop with isSlide); halfway the old cell is left. When
    // the target cannot be claimed (occupied, or the cell the character stands on) the
    // character hops in place on its own cell.
    void MoveTo(Grid* targetGrid) override;
    // One dash step, lasting moveSpeed x 0.25, linear, without a hop.
    void DashTo(Grid* targetGrid);
    // Claims the target, then the root to it over jumpDuration while the sprite hops 0.3 and
    // the shadow shrinks and grows back; the old cell is left halfway and the new one
    // entered at the end, as for a step (without the step notifications). jumpForce does not
    // change the hop.
    void JumpTo(Grid* targetGrid, float jumpDuration, float jumpForce) override;
    // Re-seats the character on `targetGrid` and slides it there over moveSpeed, linear.
    // Refused (false, nothing changed) for a dead character or one on no cell, and unless
    // every cell of the character's footprint at the target exists and may be occupied by it. The
    // old cells hear that it left; the new cell is completed when the slide ends.
    bool PushMoveTo(Grid* targetGrid);

    // Ends the running motion at once with the bookkeeping it still owes: the halfway
    // release, the completion and OnMoveEnd. The tweens stop where they are.
    void FinishRunningMotion();
    // Drops the running motion without its bookkeeping (the character is being reset), only
    // releasing the reservation it held on its target.
    void AbandonMotion();

  protected:
    // Finds the character on the same object; subclasses run it first.
    void Awake() override;
    // A mover whose object goes inactive (back to its pool) drops its motion, so no tween
    // finishes cell bookkeeping for a character that has left play.
    void OnDisable() override;

  private:
    enum class MotionKind : uint8_t { None, Step, Dash, Jump, Push };
    struct Motion {
        MotionKind kind = MotionKind::None;
        Grid* startCell = nullptr;
        Grid* targetCell = nullptr;
        bool claimed = false;
        bool halfwayDone = false;
        uint64_t serial = 0;
    };

    // Claims the target and records the motion; returns the cell to tween to.
    Grid* BeginCellMotion(MotionKind kind, Grid* targetGrid);
    void PlayStepTween(Grid* tweenTarget, float duration, bool hop, uint64_t serial);
    void Halfway(uint64_t serial);
    void End(uint64_t serial);
    void KillTweens();
    engine::Transform* Child() const;

    engine::Ref<Character> character_;
    engine::Ref<engine::GameObject> child_;
    float moveSpeed_ = 0;
    bool isMoving_ = false;
    Motion motion_;
    uint64_t nextSerial_ = 0;
    engine::TweenHandle motionTween_;
};
