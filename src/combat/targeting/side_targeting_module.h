#pragma once

#include "combat/targeting/base_targeting_module.h"
#include "world/grid/grid_types.h"

// The cells lateralDistance to the left and to the right of the centre's cell, seen along the
// targeting direction (the centre's facing when the direction is zero), left first.
class SideTargetingModule : public BaseTargetingModule {
  public:
    int lateralDistance = 1;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

    // Up (0, 1), Down (0, -1), Left (-1, 0), Right (1, 0); anything else counts as Up.
    static engine::Vec3 DirectionToVector(Direction direction);
    // The axis the vector leans to most; equal leanings go horizontal, a zero vector is Up.
    static Direction ResolveCardinalDirection(engine::Vec3 direction);

  protected:
    explicit SideTargetingModule(TargetCentre centre) : centre_(centre) {}

  private:
    TargetCentre centre_;
};

class CasterSideTargetingModule final : public SideTargetingModule {
  public:
    CasterSideTargetingModule() : SideTargetingModule(TargetCentre::Caster) {}
};

class TargetSideTargetingModule final : public SideTargetingModule {
  public:
    TargetSideTargetingModule() : SideTargetingModule(TargetCentre::Target) {}
};
