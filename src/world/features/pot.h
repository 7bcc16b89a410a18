#pragma once

#include "core/data/loot_table_id.h"
#include "world/features/grid_feature.h"

// Pots (and boxes, which are pots whose name says "Box") and skulls: they fall to their
// durability in hits of any kind, with a sound, an effect and at most one drop.
class Pot : public GridFeature {
  public:
    LootTableID dropTableID = LootTableID::Destructible_Pot_Common;
    TESSERA_FIELDS(thisFaction, maxDurability, dropTableID)

    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
    void TakeDamage(DamageInfo info) override { GridFeature::TakeDamage(info); }
    void BreakObstacle() override;
    void SetSortOrder() override { sortOder = SortingOrder::Feature; }

    void PlayBreakSound();
    void PlayDirectSound();
    void GetDropItem();
};

class Skull : public GridFeature {
  public:
    LootTableID dropTableID = LootTableID::Destructible_Skull_Common;
    TESSERA_FIELDS(thisFaction, maxDurability, dropTableID)

    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
    void TakeDamage(DamageInfo info) override { GridFeature::TakeDamage(info); }
    void BreakObstacle() override;
    void SetSortOrder() override { sortOder = SortingOrder::Feature; }

    void PlayBreakSound();
    void PlayDirectSound();
    void GetDropItem();
};
