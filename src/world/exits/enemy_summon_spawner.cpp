#include "world/exits/enemy_summon_spawner.h"

#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/exits/exit_character_hooks.h"
#include "world/grid/grid.h"
#include "world/room/room_controller.h"

bool EnemySummonSpawner::Initialize(Grid* newGrid) {
    GridCover::Initialize(newGrid);
    summonAnimator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
    // Listed with what the fight brought in, so that leaving the room takes the circle back
    // to the pools too: a circle left behind would summon into a room no one is in, or keep a
    // cell of a stage that has been replaced.
    GameManager* game = GameManager::TryGetInstance();
    if (auto* room = game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr)
        room->RegisterSummonedEnemy(gameObject());
    summonCoroutine_ = StartRoutine(SummonCoroutine());
    return true;
}

void EnemySummonSpawner::OnCharacterEnter(Character*) {
    StartDying();
}

void EnemySummonSpawner::StartDying() {
    if (dieCoroutine_.IsRunning()) return;
    dieCoroutine_ = StartRoutine(DieCoroutine());
}

engine::Routine EnemySummonSpawner::PlayToEnd(const char* state) {
    if (summonAnimator_) summonAnimator_->Play(state);
    co_await engine::NextFrame();
    co_await engine::WaitWhile([this, state] {
        engine::Animator* animator = summonAnimator_;
        return animator && animator->IsInState(state) && animator->normalizedTime() < 1;
    });
}

engine::Routine EnemySummonSpawner::SummonCoroutine() {
    co_await PlayToEnd(kSummonState);
    Grid* cell = thisGrid();
    // A circle without a cell has nowhere to put its enemy: it fades like a cancelled one.
    if (!cell || cell->HasMainObject() || cell->reservedBy()) {
        StartDying();
        co_return;
    }
    // Off the cell before the slime arrives, so the slime's own entry does not read as a
    // character stepping on the circle.
    GridClear();
    if (auto summon = ExitCharacterHooks::Current().summonEnemy) summon(EnemyType::Slime, *cell);
    Finish();
}

engine::Routine EnemySummonSpawner::DieCoroutine() {
    summonCoroutine_.Stop();
    co_await PlayToEnd(kDieState);
    Finish();
}

void EnemySummonSpawner::Finish() {
    GridClear();
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Return(&gameObject());
    else
        engine::Destroy(&gameObject());
}

void EnemySummonSpawner::OnDisable() {
    GridClear();
}
