#pragma once

#include "combat/targeting/base_targeting_module.h"

// The cells up, under, left and right of the centre's cell at each distance 1 .. radius, in
// that order. Never empty: with nothing left (radius 0, or every neighbour off the map) the
// result is the centre cell's own position.
class CrossGridTargetingModule : public BaseTargetingModule {
  public:
    int radius = 1;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

  protected:
    explicit CrossGridTargetingModule(TargetCentre centre) : centre_(centre) {}

  private:
    TargetCentre centre_;
};

class CasterCrossGridTargetingModule final : public CrossGridTargetingModule {
  public:
    CasterCrossGridTargetingModule() : CrossGridTargetingModule(TargetCentre::Caster) {}
};

class TargetCrossGridTargetingModule final : public CrossGridTargetingModule {
  public:
    TargetCrossGridTargetingModule() : CrossGridTargetingModule(TargetCentre::Target) {}
};
