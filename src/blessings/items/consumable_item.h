#pragma once

#include "core/data/item.h"

// An item used up at pickup: a heal, a shield, or a raise of maximum health that lasts the
// run (kept in the run's player record, so respawns and a continued run keep it).
class ConsumableItem : public Item {
  public:
    ConsumableEffectType effectType = ConsumableEffectType::Heal;
    int amount = 0;

    void OnPickup(Character& character, engine::Vec3 itemPosition) const override;
    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) override;
};
