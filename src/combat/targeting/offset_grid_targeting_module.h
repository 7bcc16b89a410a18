#pragma once

#include "combat/targeting/base_targeting_module.h"

// One position at an offset from the centre's cell. World: the cell at cell + offset. Local
// differs between the twins (see each).
class OffsetGridTargetingModule : public BaseTargetingModule {
  public:
    engine::Int2 offset;

    void ReadFields(RecordReader& reader) override;
};

// Local: the offset written for an Up facing, turned to the caster's facing (a diagonal or
// Common facing finds no cell). The result is a cell's position, or none off the map.
class CasterOffsetGridTargetingModule : public OffsetGridTargetingModule {
  public:
    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
};

// The same as its base; a separate kind so content can name it.
class CasterTargetOffsetGridTargetingModule final : public CasterOffsetGridTargetingModule {};

// Local: a free world position, the target cell's position + the offset rotated
// counter-clockwise by the clockwise angle from +y to the targeting direction, so a
// direction (1, 0) takes the offset (0, 1) to (-1, 0). Neither snapped to a cell nor tested
// against the map.
class TargetOffsetGridTargetingModule final : public OffsetGridTargetingModule {
  public:
    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override;
};
