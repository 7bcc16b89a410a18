#pragma once

#include "combat/targeting/base_targeting_module.h"

// The living characters hostile to the centre character within a square around its cell,
// nearest first (by |dx| + |dy|), at most maxTargets. Hostile means a health faction other
// than the centre's own, so the target twin finds the enemies of the target, not of the
// caster. Features never count: they carry no health system.
class NearestEnemiesTargetingModule : public BaseTargetingModule {
  public:
    struct Candidate {
        GridEntity* Entity = nullptr;
        int Distance = 0;
    };

    int range = 3;
    int maxTargets = 2;
    // Randomizes the order within each run of equal distance; runs keep their place.
    bool shuffleOnSameDistance = false;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

    // Sorted by distance, each run of two or more equal distances shuffled in place: every
    // index i of the run swaps with a uniform index in [i, run end).
    static void ShuffleEqualDistance(std::vector<Candidate>& candidates);

  protected:
    NearestEnemiesTargetingModule(TargetCentre centre, int minimumRange)
        : centre_(centre), minimumRange_(minimumRange) {}

  private:
    TargetCentre centre_;
    // The scan radius is max(minimumRange_, range).
    int minimumRange_;
};

// Scans at least one cell around the caster.
class CasterNearestEnemiesTargetingModule final : public NearestEnemiesTargetingModule {
  public:
    CasterNearestEnemiesTargetingModule()
        : NearestEnemiesTargetingModule(TargetCentre::Caster, 1) {}
};

// A range of 0 finds nothing.
class TargetNearestEnemiesTargetingModule final : public NearestEnemiesTargetingModule {
  public:
    TargetNearestEnemiesTargetingModule()
        : NearestEnemiesTargetingModule(TargetCentre::Target, 0) {}
};
