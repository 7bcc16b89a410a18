#pragma once

#include "combat/execution/base_effect_module.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
class Grid;

// Brings a template into play on the cell at the effect's position: an enemy template
// becomes a summoned enemy of the current room (never counted, no loot, taken away with the
// room), a walk-over template (a summoning circle, a trap) is set on the cell. With
// isGridEntity the summon needs a cell without a main occupant.
//
//   { "type": "SummonEffectModule", "summonObject": "Summon_Circle", "isGridEntity": false }
class SummonEffectModule final : public BaseEffectModule {
  public:
    const engine::ObjectTemplate* summonObject = nullptr;
    bool isGridEntity = false;

    void Execute(const EffectContext& context) const override;
    void ReadFields(RecordReader& reader, ModuleReadContext& links) override;

    // The summon on `cell` itself; the object brought in, or null when nothing came (its
    // reason logged when it is a fault of the content).
    engine::GameObject* SummonOn(Grid* cell) const;
};
