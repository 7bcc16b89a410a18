#include "combat/movement/character_move.h"

#include "combat/character/character.h"
#include "combat/movement/grid_footprint.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "world/grid/grid.h"

namespace {

constexpr float kHopHeight = 0.3f;
constexpr float kDashRate = 0.25f;  // of the step's length
const engine::Vec3 kJumpShadowScale{0.3f, 0.5f, 0};

}  // namespace

void CharacterMove::Awake() {
    character_ = GetComponent<Character>();
}

void CharacterMove::OnDisable() {
    AbandonMotion();
}

void CharacterMove::Initialize(engine::Transform* childTransform, float moveSpeed) {
    child_ = childTransform ? &childTransform->gameObject() : nullptr;
    moveSpeed_ = moveSpeed;
}

engine::Transform* CharacterMove::Child() const {
    engine::GameObject* child = child_.get();
    return child ? &child->transform() : nullptr;
}

void CharacterMove::KillTweens() {
    engine::tween::KillAllOf(Child());
    if (Character* owner = character()) engine::tween::KillAllOf(&owner->transform());
}

Grid* CharacterMove::BeginCellMotion(MotionKind kind, Grid* targetGrid) {
    FinishRunningMotion();
    Character* owner = character();
    Grid* start = owner->thisGrid();
    const bool claimed = owner->StartMoveToGrid(targetGrid);
    motion_ = {kind, start, targetGrid, claimed, false, ++nextSerial_};
    // A refused claim keeps the character on its own cell, and the tween with it: it hops in
    // place rather than sliding onto a cell it does not hold.
    return claimed ? targetGrid : owner->thisGrid();
}

void CharacterMove::MoveTo(Grid* targetGrid) {
    Character* owner = character();
    if (!owner) return;
    Grid* tweenTarget = BeginCellMotion(MotionKind::Step, targetGrid);
    const uint64_t serial = motion_.serial;
    OnMoveStart.Invoke(*owner, owner->thisGrid());
    if (!targetGrid || !tweenTarget) {
        End(serial);
        return;
    }
    PlayStepTween(tweenTarget, Character::FloorActionDuration(moveSpeed_), !isSlide, serial);
}

void CharacterMove::DashTo(Grid* targetGrid) {
    Character* owner = character();
    if (!owner) return;
    Grid* tweenTarget = BeginCellMotion(MotionKind::Dash, targetGrid);
    const uint64_t serial = motion_.serial;
    OnMoveStart.Invoke(*owner, owner->thisGrid());
    if (!targetGrid || !tweenTarget) {
        End(serial);
        return;
    }
    PlayStepTween(tweenTarget, Character::FloorActionDuration(moveSpeed_ * kDashRate), false,
                  serial);
}

void CharacterMove::PlayStepTween(Grid* tweenTarget, float duration, bool hop, uint64_t serial) {
    KillTweens();
    isMoving_ = true;
    engine::Transform& root = character()->transform();
    const engine::Ease ease = motion_.kind == MotionKind::Dash ? engine::Ease::Linear : moveEase;
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::tween::MoveTo(root, tweenTarget->vector3Pos(), duration).SetEase(ease));
    if (engine::Transform* child = Child(); hop && child) {
        sequence.Join(engine::tween::LocalMoveYTo(*child, kHopHeight, duration / 2)
                          .SetEase(engine::Ease::OutQuad)
                          .SetLoops(2, engine::LoopType::Yoyo));
    }
    sequence.InsertCallback(duration / 2, [this, serial] { Halfway(serial); });
    sequence.OnComplete([this, serial] { End(serial); });
    // Targeted at the root, so the next motion's kill of the root's tweens finds it.
    sequence.SetTarget(&root).SetLink(gameObject());
    motionTween_ = sequence;
}

void CharacterMove::JumpTo(Grid* targetGrid, float jumpDuration, float) {
    Character* owner = character();
    if (!owner) return;
    Grid* tweenTarget = BeginCellMotion(MotionKind::Jump, targetGrid);
    const uint64_t serial = motion_.serial;
    if (!targetGrid || !tweenTarget) {
        End(serial);
        return;
    }
    KillTweens();
    isMoving_ = true;
    const float duration = Character::FloorActionDuration(jumpDuration);
    engine::Transform& root = owner->transform();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(
        engine::tween::MoveTo(root, tweenTarget->vector3Pos(), duration).SetEase(moveEase));
    if (engine::Transform* child = Child()) {
        sequence.Join(engine::tween::LocalMoveYTo(*child, kHopHeight, duration / 2)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(2, engine::LoopType::Yoyo));
    }
    if (engine::Transform* shadow = owner->shadowTransform()) {
        sequence.Join(engine::tween::ScaleTo(*shadow, kJumpShadowScale, duration / 2)
                          .SetEase(engine::Ease::OutCubic)
                          .SetLoops(2, engine::LoopType::Yoyo));
    }
    sequence.InsertCallback(duration / 2, [this, serial] { Halfway(serial); });
    sequence.OnComplete([this, serial] { End(serial); });
    sequence.SetTarget(&root).SetLink(gameObject());
    motionTween_ = sequence;
}

bool CharacterMove::PushMoveTo(Grid* targetGrid) {
    Character* owner = character();
    // A character that stands on no cell (dead, or taken off the map) is not put back on one:
    // a knock-back riding on the hit that killed it would seat the corpse on the target.
    if (!owner || !targetGrid || owner->isDie() || !owner->thisGrid()) return false;
    // The whole footprint is tested before anything is left: a refused re-seat after the
    // old cells were cleared would leave the character on no cell at all.
    auto fits = [owner, targetGrid] {
        auto cells = FootprintCells(targetGrid, owner->FootprintSize());
        if (!cells) return false;
        for (const Grid* cell : *cells)
            if (!cell->IsOccupiable(owner)) return false;
        return true;
    };
    if (!fits()) return false;
    FinishRunningMotion();
    // The finished step's notifications may have changed the cells.
    if (!fits()) return false;

    if (Grid* current = owner->thisGrid()) current->ReleaseReservation(owner);
    owner->NotifyLeavingCells();
    owner->GridClear();
    owner->SetGrid(targetGrid);
    owner->SetGridPosition(targetGrid->pos());
    owner->SetPrevGrid(targetGrid);
    owner->UpdateSortingOrder();

    KillTweens();
    const uint64_t serial = ++nextSerial_;
    motion_ = {MotionKind::Push, targetGrid, targetGrid, true, true, serial};
    motionTween_ = engine::tween::MoveTo(owner->transform(), targetGrid->vector3Pos(),
                                         Character::FloorActionDuration(moveSpeed_))
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([this, serial] { End(serial); });
    return true;
}

void CharacterMove::Halfway(uint64_t serial) {
    if (motion_.kind == MotionKind::None || motion_.serial != serial || motion_.halfwayDone) return;
    motion_.halfwayDone = true;
    Character* owner = character();
    // A newer claim (a teleport, another step) moved PrevGrid on: the old cell is not this
    // motion's to leave any more.
    if (owner && owner->prevGrid() == motion_.startCell) owner->ReleasePreviousGrid();
}

void CharacterMove::End(uint64_t serial) {
    if (motion_.kind == MotionKind::None || motion_.serial != serial) return;
    const Motion motion = motion_;
    motion_ = {};
    motionTween_ = {};
    if (Character* owner = character()) {
        owner->CompleteMoveToGrid(motion.targetCell);
        if (motion.kind == MotionKind::Step || motion.kind == MotionKind::Dash)
            OnMoveEnd.Invoke(*owner, motion.claimed ? motion.targetCell : owner->thisGrid());
    }
    // A handler of OnMoveEnd may have started the next motion.
    if (motion_.kind == MotionKind::None) isMoving_ = false;
}

void CharacterMove::FinishRunningMotion() {
    if (motion_.kind == MotionKind::None) return;
    const uint64_t serial = motion_.serial;
    motionTween_.Kill();
    Halfway(serial);
    End(serial);
}

void CharacterMove::AbandonMotion() {
    if (motion_.kind == MotionKind::None) return;
    const Motion motion = motion_;
    motion_ = {};
    motionTween_.Kill();
    motionTween_ = {};
    KillTweens();
    Character* owner = character();
    if (owner && motion.targetCell) motion.targetCell->ReleaseReservation(owner);
    isMoving_ = false;
}
