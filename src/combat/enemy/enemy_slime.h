#pragma once

#include "combat/enemy/enemy.h"

// Splits into two mini slimes on free cells next to where it died.
class EnemySlime : public Enemy {
  public:
    static constexpr float kSplitDelay = 0.2f;
    static constexpr float kOffspringAiPause = 0.5f;

    void HandleDeath() override;
    // Waits, then puts up to two mini slimes on random free neighbours of `dieGrid`.
    static engine::Routine SpawnMiniSlime(Grid* dieGrid);
};

// Turns into a mad chef on the cell where it died.
class EnemyChef : public Enemy {
  public:
    static constexpr float kMadChefAiPause = 1.0f;

    void HandleDeath() override;
    static engine::Routine TransformMadchef(Grid* dieGrid);
};
