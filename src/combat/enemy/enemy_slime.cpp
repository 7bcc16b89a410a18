/*
 * Gives slimes and chefs their successors after death. Each HandleDeath checks isDie before
 * calling the base, so a repeated call cannot start a second spawn, and then passes dieGrid() to a
 * static routine that needs nothing from the dead enemy.
 */
#include "combat/enemy/enemy_slime.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/util/random.h"
#include "world/grid/grid.h"
#include "world/pathfinding/grid_query.h"

void EnemySlime::HandleDeath() {
    if (isDie()) return;
    Enemy::HandleDeath();
    StartOutlivingRoutine(SpawnMiniSlime(dieGrid()));
}

engine::Routine EnemySlime::SpawnMiniSlime(Grid* dieGrid) {
    co_await engine::WaitForSeconds(kSplitDelay);
    if (!dieGrid) co_return;
    // Each free neighbour gets an independent random key; the two lowest keys win.
    std::vector<std::pair<float, Grid*>> candidates;
    for (Grid* cell : GridQuery::GetMatrixGrids(dieGrid, 2))
        if (cell != dieGrid && IsFreeForSplit(cell))
            candidates.emplace_back(engine::Random::Value(), cell);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keys 0.7, 0.2 and 0.5 for cells A, B and C pick B and C; a single free neighbour gives one
    // slime.
    const size_t count = std::min<size_t>(2, candidates.size());
    for (size_t i = 0; i < count; ++i)
        SpawnSummoned(EnemyType::MiniSlime, candidates[i].second, kOffspringAiPause);
}

void EnemyChef::HandleDeath() {
    if (isDie()) return;
    Enemy::HandleDeath();
    StartOutlivingRoutine(TransformMadchef(dieGrid()));
}

engine::Routine EnemyChef::TransformMadchef(Grid* dieGrid) {
    co_await engine::NextFrame();
    // No check for a null cell is needed: SpawnSummoned returns null for it.
    SpawnSummoned(EnemyType::MadChef, dieGrid, kMadChefAiPause);
}
