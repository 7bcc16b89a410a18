/*
 * Turns an effect's context into a targeting query and lets the effect's own strategy answer it.
 */
#include "combat/execution/effect_targets.h"

#include "combat/execution/effect_context.h"
#include "combat/targeting/base_targeting_module.h"
#include "engine/core/game_object.h"

std::optional<TargetingResult> FindEffectTargets(const EffectContext& context) {
    if (!context.targetingData) return std::nullopt;
    // A missing caster or target goes on as null; the context's effectPosition takes no part.
    TargetingContext query(context.CasterObject ? &context.CasterObject->transform() : nullptr,
                           context.TargetObject ? &context.TargetObject->transform() : nullptr,
                           context.inComingDirection);
    return context.targetingData->FindTargets(query);
}
