#pragma once

#include "combat/targeting/base_targeting_module.h"

// pelletCount positions fanned evenly from -spreadAngle/2 to +spreadAngle/2 degrees around
// the aim, `distance` world units from the origin, not snapped to cells. A single pellet sits
// at -spreadAngle/2, not on the aim. The aim is the targeting direction, else the direction
// from caster to target, else the origin's facing (its right axis without a grid entity).
class ShotgunSpreadTargetingModule : public BaseTargetingModule {
  public:
    int pelletCount = 3;
    float spreadAngle = 30;  // degrees, clamped to 0..180
    float distance = 2;
    // Target twin only: with no target, fan out from the caster.
    bool fallbackToCaster = true;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

  protected:
    explicit ShotgunSpreadTargetingModule(TargetCentre centre) : centre_(centre) {}

  private:
    TargetCentre centre_;
};

class CasterShotgunSpreadTargetingModule final : public ShotgunSpreadTargetingModule {
  public:
    CasterShotgunSpreadTargetingModule() : ShotgunSpreadTargetingModule(TargetCentre::Caster) {}
};

class TargetShotgunSpreadTargetingModule final : public ShotgunSpreadTargetingModule {
  public:
    TargetShotgunSpreadTargetingModule() : ShotgunSpreadTargetingModule(TargetCentre::Target) {}
};
