#pragma once

#include "combat/targeting/base_targeting_module.h"

// Rings around a character's cell: for r = 1 .. range the four cells r steps along the axes
// and, with includeDiagonal, the four r steps along the diagonals. Only those: for range 2
// the cells (1, 2) away are not in any ring. The centre cell is never included.
class AdjacentGridTargetingModule : public BaseTargetingModule {
  public:
    bool includeDiagonal = true;
    int range = 1;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
    void ReadFields(RecordReader& reader) override;

    // Calls `visit(offset)` for the ring offsets in order: (0, r), (0, -r), (-r, 0), (r, 0),
    // then (r, r), (r, -r), (-r, r), (-r, -r) with diagonals, for r = 1 .. range.
    template <class Visit>
    static void EnumerateOffsets(int range, bool includeDiagonal, Visit&& visit) {
        for (int r = 1; r <= range; ++r) {
            visit(engine::Int2{0, r});
            visit(engine::Int2{0, -r});
            visit(engine::Int2{-r, 0});
            visit(engine::Int2{r, 0});
            if (!includeDiagonal) continue;
            visit(engine::Int2{r, r});
            visit(engine::Int2{r, -r});
            visit(engine::Int2{-r, r});
            visit(engine::Int2{-r, -r});
        }
    }

  protected:
    explicit AdjacentGridTargetingModule(TargetCentre centre) : centre_(centre) {}

  private:
    TargetCentre centre_;
};

class CasterAdjacentGridTargetingModule final : public AdjacentGridTargetingModule {
  public:
    CasterAdjacentGridTargetingModule() : AdjacentGridTargetingModule(TargetCentre::Caster) {}
};

class TargetAdjacentGridTargetingModule final : public AdjacentGridTargetingModule {
  public:
    TargetAdjacentGridTargetingModule() : AdjacentGridTargetingModule(TargetCentre::Target) {}
};
