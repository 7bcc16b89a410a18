/*
 * Turns the class names used in content into new modules by way of two constant tables, one for
 * behaviours and one for effects. Each entry pairs a name with a function that builds the type.
 * The Make functions search their table from the top, and the Kinds functions list its names in
 * the same order. A module can be made by name here only once it has an entry.
 */
#include "combat/execution/module_kinds.h"

#include <array>
#include <utility>

#include "combat/execution/additional_attack_effect_modules.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/boomerang_behavior_module.h"
#include "combat/execution/chase_behavior_module.h"
#include "combat/execution/chase_tick_damage_behavior_module.h"
#include "combat/execution/follow_behavior_module.h"
#include "combat/execution/follow_owner_module.h"
#include "combat/execution/king_slime_push_module.h"
#include "combat/execution/knock_back_effect_module.h"
#include "combat/execution/parabolic_behavior_module.h"
#include "combat/execution/projectile_behavior_module.h"
#include "combat/execution/push_effect_module.h"
#include "combat/execution/static_behavior_module.h"
#include "combat/execution/summon_effect_module.h"
#include "combat/execution/target_apply_condition_effect.h"

namespace {

using MakeBehavior = std::shared_ptr<BaseBehaviorModule> (*)();
using MakeEffect = std::shared_ptr<BaseEffectModule> (*)();

// Gives each type a plain function of one common signature, so its address fits the table. M must
// derive from BaseBehaviorModule and be constructible without arguments.
template <class M>
std::shared_ptr<BaseBehaviorModule> Behavior() {
    return std::make_shared<M>();
}

// The same for effects; a type that does not derive from BaseEffectModule fails to compile here.
template <class M>
std::shared_ptr<BaseEffectModule> Effect() {
    return std::make_shared<M>();
}

using BehaviorKind = std::pair<std::string_view, MakeBehavior>;
// The names are string literals, so views of them stay valid for the whole run. They are not tied
// to the classes: renaming a class leaves the name that content uses unchanged.
constexpr std::array kBehaviorKinds = {
    BehaviorKind{"ChaseBehaviorModule", &Behavior<ChaseBehaviorModule>},
    BehaviorKind{"FollowBehaviorModule", &Behavior<FollowBehaviorModule>},
    BehaviorKind{"ParabolicBehaviorModule", &Behavior<ParabolicBehaviorModule>},
    BehaviorKind{"ProjectileBehaviorModule", &Behavior<ProjectileBehaviorModule>},
    BehaviorKind{"StaticBehaviorModule", &Behavior<StaticBehaviorModule>},
    BehaviorKind{"BoomerangBehaviorModule", &Behavior<BoomerangBehaviorModule>},
    BehaviorKind{"ChaseTickDamageBehaviorModule", &Behavior<ChaseTickDamageBehaviorModule>},
    BehaviorKind{"FollowOwnerModule", &Behavior<FollowOwnerModule>},
};

using EffectKind = std::pair<std::string_view, MakeEffect>;
// Names must be unique within a table, since the first match wins and a second entry would never
// be reached.
constexpr std::array kEffectKinds = {
    EffectKind{"CasterAdditionalAttackEffectModule", &Effect<CasterAdditionalAttackEffectModule>},
    EffectKind{"TargetAdditionalAttackEffectModule", &Effect<TargetAdditionalAttackEffectModule>},
    EffectKind{"KingSlimePushModule", &Effect<KingSlimePushModule>},
    EffectKind{"KnockBackEffectModule", &Effect<KnockBackEffectModule>},
    EffectKind{"PushEffectModule", &Effect<PushEffectModule>},
    EffectKind{"SummonEffectModule", &Effect<SummonEffectModule>},
    EffectKind{"TargetApplyConditionEffect", &Effect<TargetApplyConditionEffect>},
};

}  // namespace

// The match is exact, case included: "chaseBehaviorModule" gives null. Each call builds a separate
// object, so fields read into one do not show in another.
std::shared_ptr<BaseBehaviorModule> MakeBehaviorModule(std::string_view kind) {
    for (const auto& [name, make] : kBehaviorKinds)
        if (name == kind) return make();
    return nullptr;
}

std::vector<std::string_view> BehaviorModuleKinds() {
    std::vector<std::string_view> names;
    for (const auto& entry : kBehaviorKinds)
        names.push_back(entry.first);
    return names;
}

// Only the effect table is searched, so a behaviour's name such as "ChaseBehaviorModule" gives
// null.
std::shared_ptr<BaseEffectModule> MakeEffectModule(std::string_view kind) {
    for (const auto& [name, make] : kEffectKinds)
        if (name == kind) return make();
    return nullptr;
}

// The vector is the caller's own copy; the views in it point at the literals.
std::vector<std::string_view> EffectModuleKinds() {
    std::vector<std::string_view> names;
    for (const auto& entry : kEffectKinds)
        names.push_back(entry.first);
    return names;
}
