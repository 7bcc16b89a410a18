#pragma once

#include <string>

#include "core/data/loot_table_id.h"
#include "engine/core/routine.h"
#include "world/features/grid_feature.h"

namespace engine {
class SpriteRenderer;
}

// The two durability pips shown over a damaged wall; hidden while the wall is whole.
// hp1_Renderer and hp2_Renderer are the first two sprite renderers of its children.
class WallHP : public engine::Component {
  public:
    std::string fullHPSprite = "WallHP_Full";
    std::string emptyHPSprite = "WallHP_Empty";
    engine::SpriteRenderer* hp1_Renderer = nullptr;
    engine::SpriteRenderer* hp2_Renderer = nullptr;
    TESSERA_FIELDS(fullHPSprite, emptyHPSprite)

    void Initialize(GridFeature* owner);
    void UpdateHPVisuals(int current, int max);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<GridFeature> owner_;
    engine::HandlerId hook_ = engine::HandlerId::None;
};

// A breakable wall: two hits of a wall-breaking attack within regenerationTime bring it
// down, and the second spends a pickaxe; it heals back to full after regenerationTime.
class Wall : public GridFeature {
  public:
    LootTableID dropTableID = LootTableID::Destructible_Wall_Common;
    float regenerationTime = 5;
    WallHP* hpUI = nullptr;
    TESSERA_FIELDS(thisFaction, maxDurability, dropTableID, regenerationTime)

    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
    bool Initialize(Grid* newGrid) override;
    void TakeDamage(DamageInfo info) override;
    void BreakObstacle() override;
    void SetSortOrder() override { sortOder = SortingOrder::Feature; }

    bool IsRegenerating() const { return regeneration_.IsRunning(); }
    void PlayHitSound();
    void PlayDeathSound();

  protected:
    void Awake() override;

  private:
    void StartRegeneration();
    engine::Routine Regenerate();

    engine::RoutineHandle regeneration_;
};
