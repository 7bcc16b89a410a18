#pragma once

#include <optional>
#include <vector>

#include "combat/targeting/targeting_types.h"
#include "engine/math/vec.h"

class Grid;
class GridEntity;
class RecordReader;

// A strategy asset that decides where an attack or an attack effect lands. A module is a
// pure query over the world map (GridRepository): it changes nothing on the map or the
// entities. No result means nothing to target; callers launch nothing then.
//
// Most kinds come as twins: the caster twin centres its geometry on the context's caster,
// the target twin on the context's target. Missing inputs (centre object, the component the
// kind needs, the centre's cell) and empty outcomes give no result unless the kind says
// otherwise. Random choices use the engine's global random source.
class BaseTargetingModule {
  public:
    virtual ~BaseTargetingModule() = default;

    // Read only by the offset and random-nearby kinds.
    TargettingDirection targettingDirection = TargettingDirection::World;

    virtual std::optional<TargetingResult> FindTargets(const TargetingContext& context) const = 0;

    // Reads the kind's fields from a content record; the base reads targettingDirection.
    // Overrides call the base first.
    virtual void ReadFields(RecordReader& reader);
};

// Which object of the context a twin centres on.
enum class TargetCentre { Caster, Target };

// Steps every kind shares.
namespace targeting {

engine::Transform* CentreOf(const TargetingContext& context, TargetCentre centre);
// The grid entity on the transform's object; null for a null transform.
GridEntity* GridEntityOn(const engine::Transform* transform);
// The grid entity on the object when it is a character.
GridEntity* CharacterOn(const engine::Transform* transform);
// The world map's cell at `pos`; null outside the map or without a map.
Grid* CellAt(engine::Int2 pos);
// A position result, or none for no positions.
std::optional<TargetingResult> PositionsOrNone(std::vector<engine::Vec3> positions);
// `v` turned by `degrees` counter-clockwise (+x toward +y) in the xy plane; z kept.
engine::Vec3 RotateCounterClockwise(engine::Vec3 v, float degrees);
// The transform's local x axis in world space.
engine::Vec3 RightAxis(const engine::Transform& transform);

}  // namespace targeting
