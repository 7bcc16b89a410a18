#include "combat/execution/module_kinds.h"

#include <array>
#include <utility>

#include "combat/execution/base_effect_module.h"
#include "combat/execution/king_slime_push_module.h"
#include "combat/execution/projectile_behavior_module.h"

namespace {

using MakeBehavior = std::shared_ptr<BaseBehaviorModule> (*)();

constexpr std::array kBehaviorKinds = {
    std::pair<std::string_view, MakeBehavior>{"ProjectileBehaviorModule",
                                              [] {
                                                  return std::shared_ptr<BaseBehaviorModule>(
                                                      std::make_shared<ProjectileBehaviorModule>());
                                              }},
};

using MakeEffect = std::shared_ptr<BaseEffectModule> (*)();

constexpr std::array kEffectKinds = {
    std::pair<std::string_view, MakeEffect>{
        "KingSlimePushModule",
        [] { return std::shared_ptr<BaseEffectModule>(std::make_shared<KingSlimePushModule>()); }},
};

}  // namespace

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

std::shared_ptr<BaseEffectModule> MakeEffectModule(std::string_view kind) {
    for (const auto& [name, make] : kEffectKinds)
        if (name == kind) return make();
    return nullptr;
}

std::vector<std::string_view> EffectModuleKinds() {
    std::vector<std::string_view> names;
    for (const auto& entry : kEffectKinds)
        names.push_back(entry.first);
    return names;
}
