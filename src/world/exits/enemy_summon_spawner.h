#pragma once

#include "engine/core/routine.h"
#include "world/grid/grid_cover.h"

namespace engine {
class Animator;
}

// The circle an attack's summon leaves on a cell: once its "Summon" animation has played it
// turns into a slime, unless a character stepped onto it first or the cell got an occupant
// or a reservation, in which case it plays "Die" instead. Either way it then goes back to
// the pools. The slime it brings is summoned: it drops nothing and its room neither counts
// it nor waits for it.
class EnemySummonSpawner : public GridCover {
  public:
    static constexpr const char* kSummonState = "Summon";
    static constexpr const char* kDieState = "Die";

    EnemySummonSpawner() { sortOder = SortingOrder::UnderFeature; }

    engine::Animator* summonAnimator() const { return summonAnimator_; }
    bool isSummoning() const { return summonCoroutine_.IsRunning(); }
    bool isDying() const { return dieCoroutine_.IsRunning(); }

    // Joins the cell and starts the summon; true even without a cell.
    bool Initialize(Grid* newGrid) override;
    // Whoever steps on it cancels the summon.
    void OnCharacterEnter(Character* character) override;
    void OnCharacterLeave(Character*) override {}

    engine::Routine SummonCoroutine();
    engine::Routine DieCoroutine();

  protected:
    // Back in the pools (or torn down with the scene): off its cell, so no cell keeps
    // listing a circle that is out of play.
    void OnDisable() override;

  private:
    engine::Routine PlayToEnd(const char* state);
    void StartDying();
    void Finish();

    engine::Animator* summonAnimator_ = nullptr;
    engine::RoutineHandle summonCoroutine_;
    engine::RoutineHandle dieCoroutine_;
};
