/*
 * Both twins share one FindTargets and differ only in the TargetCentre they hand to the base
 * constructor.
 */
#pragma once

#include "combat/targeting/base_targeting_module.h"

// The centre's own grid entity, as an object result.
class SelfTargetingModule : public BaseTargetingModule {
  public:
    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;

  protected:
    // Protected, so that a module is created through a twin that fixes the centre.
    explicit SelfTargetingModule(TargetCentre centre) : centre_(centre) {}

  private:
    // Passed to CentreOf on each query.
    TargetCentre centre_;
};

class CasterSelfTargetingModule final : public SelfTargetingModule {
  public:
    CasterSelfTargetingModule() : SelfTargetingModule(TargetCentre::Caster) {}
};

class TargetSelfTargetingModule final : public SelfTargetingModule {
  public:
    TargetSelfTargetingModule() : SelfTargetingModule(TargetCentre::Target) {}
};
