#pragma once

#include "combat/targeting/base_targeting_module.h"

// Random cells near the centre: candidates within Manhattan distance max(1, searchRadius)
// (only along the axes without includeDiagonal), optionally walkable only and empty only
// (no occupant, no reservation); then pickCount of them, repeats allowed or not.
//
// The asset keeps its two scratch lists between calls instead of allocating each time, so
// one asset must not be queried again from inside one of its own queries.
class RandomNearbyGridTargetingModule : public BaseTargetingModule {
  public:
    int searchRadius = 2;
    int pickCount = 1;
    bool includeDiagonal = true;
    bool allowDuplicates = false;
    bool onlyWalkable = false;
    bool requireEmpty = false;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

    // Refills offsetBuffer: dx outer, dy inner, both -r .. r.
    void BuildOffsets() const;
    // Refills candidateBuffer from the centre's cell in offset order.
    void CollectCandidates(const GridEntity& centre, const Grid& centreCell) const;
    // The chosen cells' positions.
    std::vector<engine::Vec3> SelectRandomPositions() const;

    mutable std::vector<engine::Int2> offsetBuffer;
    mutable std::vector<Grid*> candidateBuffer;

  protected:
    RandomNearbyGridTargetingModule(TargetCentre centre, bool centreMustBeCharacter)
        : centre_(centre), centreMustBeCharacter_(centreMustBeCharacter) {}

  private:
    TargetCentre centre_;
    bool centreMustBeCharacter_;
};

// Needs a character as the caster.
class CasterRandomNearbyGridTargetingModule final : public RandomNearbyGridTargetingModule {
  public:
    CasterRandomNearbyGridTargetingModule()
        : RandomNearbyGridTargetingModule(TargetCentre::Caster, true) {}
};

// Needs only a grid entity as the target.
class TargetRandomNearbyGridTargetingModule final : public RandomNearbyGridTargetingModule {
  public:
    TargetRandomNearbyGridTargetingModule()
        : RandomNearbyGridTargetingModule(TargetCentre::Target, false) {}
};
