#pragma once

#include <optional>

#include "combat/targeting/targeting_types.h"

struct EffectContext;

// The targets an effect's own targeting strategy finds from its context: caster = the caster
// object, target = the target object, direction = the incoming direction. None without a
// strategy or when it finds nothing.
std::optional<TargetingResult> FindEffectTargets(const EffectContext& context);
