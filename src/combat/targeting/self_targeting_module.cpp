/*
 * Returns the centre's grid entity itself, whether or not it is a character.
 */
#include "combat/targeting/self_targeting_module.h"

#include "world/grid/grid_entity.h"

std::optional<TargetingResult> SelfTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* centre = targeting::GridEntityOn(targeting::CentreOf(context, centre_));
    // The entity's cell is not checked, so an entity without one is still returned.
    if (!centre) return std::nullopt;
    return TargetingResult(std::vector<GridEntity*>{centre});
}
